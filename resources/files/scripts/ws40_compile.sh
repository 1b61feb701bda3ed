#!/bin/sh
# WebSphere 4.0: the EJB deploy tool generates and compiles the deployment code of EJBJar.jar
# into DEPLOYABLE_EJBJar.jar. Runs when no container-managed bean has a table mapping.
# The wizard appends each value after its "=" on the lines below.
WAS_HOME=
CLASSPATH=
DB_VENDOR=
TEMP_DIR=
JAVA_ARTIFACT_DIR=

TOOL="$WAS_HOME/bin/EJBDeploy.sh"
if [ ! -f "$TOOL" ]; then
  echo "ws40_compile: $TOOL not found; is 'WebSphere Home Directory' set correctly?" >&2
  exit 1
fi
cd "$JAVA_ARTIFACT_DIR" || exit 1
# The tool works in a folder of its own below the working directory and removes it afterwards.
set -- EJBJar.jar "${TEMP_DIR%/}/ejbdeploy" DEPLOYABLE_EJBJar.jar
if [ -n "$DB_VENDOR" ]; then set -- "$@" -dbvendor "$DB_VENDOR"; fi
if [ -n "$CLASSPATH" ]; then set -- "$@" -cp "$CLASSPATH"; fi
exec "$TOOL" "$@"
