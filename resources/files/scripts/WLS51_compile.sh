#!/bin/sh
# WebLogic 5.1 EJB compiler.
# Turns EJBJar.jar in the EJB classes folder into the deployable DEPLOYABLE_EJBJar.jar.
# The wizard appends each value after its "=" on the lines below.
wls51=
JAVA_HOME=
CLASSPATH=
JAVA_ARTIFACT_DIR=

cd "$JAVA_ARTIFACT_DIR" || exit 1
PATH="$JAVA_HOME/bin:$PATH"
export PATH
"$JAVA_HOME/bin/java" -classpath "$CLASSPATH:$wls51/classes:$JAVA_ARTIFACT_DIR" \
  -Dweblogic.home="$wls51" weblogic.ejbc -compiler javac EJBJar.jar DEPLOYABLE_EJBJar.jar
