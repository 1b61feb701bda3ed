#!/bin/sh
# WebLogic 5.1: deploys the enterprise archive holding only the EJB module to the server.
# Tool: weblogic.deploy from the server's classes and lib/weblogicaux.jar.
# The wizard appends each value after its "=" on the lines below.
wls51=
JAVA_HOME=
CLASSPATH=
HOST_NAME=
PASSWORD=
DEPLOY_CMD=
DEPLOY_UNIT_NAME=
EAR_DIR=

# Say so in one line when a tool is missing, as the wizard's log shows it.
missing() { echo "WLS51_deploy_jar_2_ear: $1 not found - is $2 set correctly?" >&2; exit 127; }
LIB="$wls51/lib/weblogicaux.jar"
[ -x "$JAVA_HOME/bin/java" ] || missing "$JAVA_HOME/bin/java" "'JDK Root Directory'"
[ -f "$LIB" ] || missing "$LIB" "'Weblogic 5.1 Home Directory'"

# The administration port of the server.
PORT=7001
case $DEPLOY_UNIT_NAME in
  *.ear) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME" ;;
  *) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME.ear" ;;
esac

# The password reaches the tool on its standard input, never on a command line.
printf '%s\n' "$PASSWORD" | "$JAVA_HOME/bin/java" -classpath "$CLASSPATH:$wls51/classes" \
  weblogic.deploy -host "$HOST_NAME" -port "$PORT" "$DEPLOY_CMD" "$DEPLOY_UNIT_NAME" "$ARCHIVE"
