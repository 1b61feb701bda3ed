#!/bin/sh
# WebLogic 6.1: deploys the enterprise archive holding only the EJB module to the server.
# The wizard appends each value after its "=" on the lines below.
wls60=
JAVA_HOME=
CLASSPATH=
HOST_NAME=
SERVER_NAME=
PASSWORD=
DEPLOY_CMD=
DEPLOY_UNIT_NAME=
EAR_DIR=

# The administration port of the server.
PORT=7001
case $DEPLOY_UNIT_NAME in
  *.ear) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME" ;;
  *) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME.ear" ;;
esac

# The password reaches the tool on its standard input, never on a command line.
printf '%s\n' "$PASSWORD" | "$JAVA_HOME/bin/java" -classpath "$CLASSPATH" weblogic.deploy -host \
  "$HOST_NAME" -port "$PORT" -component "$DEPLOY_UNIT_NAME:$SERVER_NAME" "$DEPLOY_CMD" \
  "$DEPLOY_UNIT_NAME" "$ARCHIVE"
