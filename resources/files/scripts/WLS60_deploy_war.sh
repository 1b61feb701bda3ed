#!/bin/sh
# WebLogic 6.0: deploys the web archive to the server.
# The wizard appends each value after its "=" on the lines below.
wls60=
JAVA_HOME=
CLASSPATH=
HOST_NAME=
PASSWORD=
DEPLOY_CMD=
DEPLOY_UNIT_NAME=
WEBAPP_DIR=

# The administration port of the server.
PORT=7001
ARCHIVE="${WEBAPP_DIR%/}/WebJar.war"

# The password reaches the tool on its standard input, never on a command line.
printf '%s\n' "$PASSWORD" | "$JAVA_HOME/bin/java" -classpath "$CLASSPATH" weblogic.deploy -host \
  "$HOST_NAME" -port "$PORT" "$DEPLOY_CMD" "$DEPLOY_UNIT_NAME" "$ARCHIVE"
