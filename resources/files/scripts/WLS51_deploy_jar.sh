#!/bin/sh
# WebLogic 5.1: deploys the deployable EJB archive to the server.
# Tool: weblogic.deploy from the server's classes and lib/weblogicaux.jar.
# The wizard appends each value after its "=" on the lines below.
wls51=
JAVA_HOME=
CLASSPATH=
HOST_NAME=
PASSWORD=
DEPLOY_CMD=
DEPLOY_UNIT_NAME=
JAVA_ARTIFACT_DIR=

# Say so in one line when a tool is missing, as the wizard's log shows it.
missing() { echo "WLS51_deploy_jar: $1 not found - is $2 set correctly?" >&2; exit 127; }
LIB="$wls51/lib/weblogicaux.jar"
[ -x "$JAVA_HOME/bin/java" ] || missing "$JAVA_HOME/bin/java" "'JDK Root Directory'"
[ -f "$LIB" ] || missing "$LIB" "'Weblogic 5.1 Home Directory'"

# The administration port of the server.
PORT=7001
ARCHIVE="${JAVA_ARTIFACT_DIR%/}/DEPLOYABLE_EJBJar.jar"

# The password reaches the tool on its standard input, never on a command line.
printf '%s\n' "$PASSWORD" | "$JAVA_HOME/bin/java" -classpath "$CLASSPATH:$wls51/classes" \
  weblogic.deploy -host "$HOST_NAME" -port "$PORT" "$DEPLOY_CMD" "$DEPLOY_UNIT_NAME" "$ARCHIVE"
