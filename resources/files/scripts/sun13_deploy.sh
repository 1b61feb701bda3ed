#!/bin/sh
# Sun J2EE Reference Implementation 1.3: deploys the enterprise archive to the server; the
# client archive lands beside it.
# The wizard appends each value after its "=" on the lines below.
J2EE_HOME=
JAVA_HOME=
SERVER=
DEPLOY_UNIT_NAME=
EAR_DIR=

case $DEPLOY_UNIT_NAME in
  *.ear) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME" ;;
  *) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME.ear" ;;
esac
export J2EE_HOME JAVA_HOME
"$J2EE_HOME/bin/deploytool" -deploy "$ARCHIVE" "$SERVER" "${ARCHIVE%.ear}Client.jar"
