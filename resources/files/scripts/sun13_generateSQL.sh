#!/bin/sh
# Sun J2EE Reference Implementation 1.3: generates the SQL statements of the container-managed
# entity beans in the enterprise archive, which the server uses when it deploys it.
# The wizard appends each value after its "=" on the lines below.
J2EE_HOME=
JAVA_HOME=
SERVER=
DEPLOY_UNIT_NAME=
EAR_DIR=

TOOL="$J2EE_HOME/bin/deploytool"
if [ ! -x "$TOOL" ]; then
  echo "sun13_generateSQL: no deployment tool $TOOL; is the Sun J2EE Home Directory set correctly?" >&2
  exit 2
fi
if [ -z "$SERVER" ]; then
  echo "sun13_generateSQL: no server name; set the Server Name property" >&2
  exit 2
fi
case $DEPLOY_UNIT_NAME in
  *.ear) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME" ;;
  *) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME.ear" ;;
esac
export J2EE_HOME JAVA_HOME
exec "$TOOL" -generateSQL "$ARCHIVE" "$SERVER"
