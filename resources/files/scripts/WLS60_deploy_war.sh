#!/bin/sh
# WebLogic 6.0: deploys the web archive to the server.
# Tool: weblogic.deploy from lib/weblogic.jar.
# The wizard appends each value after its "=" on the lines below.
wls60=
JAVA_HOME=
CLASSPATH=
HOST_NAME=
PASSWORD=
DEPLOY_CMD=
DEPLOY_UNIT_NAME=
WEBAPP_DIR=

# Say so in one line when a tool is missing, as the wizard's log shows it.
missing() { echo "WLS60_deploy_war: $1 not found - is $2 set correctly?" >&2; exit 127; }
LIB="$wls60/lib/weblogic.jar"
[ -x "$JAVA_HOME/bin/java" ] || missing "$JAVA_HOME/bin/java" "'JDK Root Directory'"
[ -f "$LIB" ] || missing "$LIB" "'Weblogic 6.0 Home Directory'"

# The administration port of the server.
PORT=7001
ARCHIVE="${WEBAPP_DIR%/}/WebJar.war"

# The password reaches the tool on its standard input, never on a command line.
printf '%s\n' "$PASSWORD" | "$JAVA_HOME/bin/java" -classpath "$CLASSPATH" \
  weblogic.deploy -host "$HOST_NAME" -port "$PORT" "$DEPLOY_CMD" "$DEPLOY_UNIT_NAME" "$ARCHIVE"
