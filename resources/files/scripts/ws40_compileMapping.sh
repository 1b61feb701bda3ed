#!/bin/sh
# WebSphere 4.0: builds the deployable DEPLOYABLE_EJBJar.jar from EJBJar.jar with the adjusted
# database mapping.
# The wizard appends each value after its "=" on the lines below.
WAS_HOME=
JAVA_HOME=
CLASSPATH=
DB_VENDOR=
TEMP_DIR=
JAVA_ARTIFACT_DIR=

cd "$JAVA_ARTIFACT_DIR" || exit 1
export JAVA_HOME
"$WAS_HOME/bin/EJBDeploy.sh" EJBJar.jar "${TEMP_DIR%/}/ejbdeploy" DEPLOYABLE_EJBJar.jar \
  -dbvendor "$DB_VENDOR" -cp "$CLASSPATH"
