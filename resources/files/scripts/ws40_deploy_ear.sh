#!/bin/sh
# WebSphere 4.0: the application installer installs the enterprise archive on the selected
# node and server. The EJB module is deployed already (DEPLOYABLE_EJBJar.jar), so the
# installer does not run the EJB deploy tool again.
# The wizard appends each value after its "=" on the lines below.
WAS_HOME=
NODE_NAME=
SERVER=
DEPLOY_UNIT_NAME=
EAR_DIR=

TOOL="$WAS_HOME/bin/SEAppInstall.sh"
if [ ! -f "$TOOL" ]; then
  echo "ws40_deploy_ear: $TOOL not found; is 'WebSphere Home Directory' set correctly?" >&2
  exit 1
fi
case $DEPLOY_UNIT_NAME in
  *.ear) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME" ;;
  *) ARCHIVE="${EAR_DIR%/}/$DEPLOY_UNIT_NAME.ear" ;;
esac
if [ ! -f "$ARCHIVE" ]; then
  echo "ws40_deploy_ear: $ARCHIVE not found; the enterprise archive was not packed" >&2
  exit 1
fi
exec "$TOOL" -install "$ARCHIVE" -nodeName "$NODE_NAME" -serverName "$SERVER" -ejbdeploy false \
  -interactive false
