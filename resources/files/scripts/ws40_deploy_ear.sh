#!/bin/sh
# WebSphere 4.0: installs the enterprise archive on the selected node and server.
# The wizard appends each value after its "=" on the lines below.
WAS_HOME=
JAVA_HOME=
NODE_NAME=
SERVER=
DEPLOY_UNIT_NAME=
EAR_DIR=

case $DEPLOY_UNIT_NAME in
  *.ear) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME" ;;
  *) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME.ear" ;;
esac
export JAVA_HOME
"$WAS_HOME/bin/SEAppInstall.sh" -install "$ARCHIVE" -appname "$DEPLOY_UNIT_NAME" -nodeName \
  "$NODE_NAME" \
  -serverName "$SERVER" -ejbdeploy false -interactive false
