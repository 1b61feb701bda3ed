#!/bin/sh
# Sun J2EE Reference Implementation 1.3: deploys the enterprise archive to the server; the
# client archive (the stubs a client of the application needs) lands beside it.
# The wizard appends each value after its "=" on the lines below.
J2EE_HOME=
JAVA_HOME=
SERVER=
DEPLOY_UNIT_NAME=
EAR_DIR=

TOOL="$J2EE_HOME/bin/deploytool"
if [ ! -x "$TOOL" ]; then
  echo "sun13_deploy: no deployment tool $TOOL; is the Sun J2EE Home Directory set correctly?" >&2
  exit 2
fi
if [ -z "$SERVER" ]; then
  echo "sun13_deploy: no server name; set the Server Name property" >&2
  exit 2
fi
case $DEPLOY_UNIT_NAME in
  *.ear) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME" ;;
  *) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME.ear" ;;
esac
export J2EE_HOME JAVA_HOME
exec "$TOOL" -deploy "$ARCHIVE" "$SERVER" "${ARCHIVE%.ear}Client.jar"
