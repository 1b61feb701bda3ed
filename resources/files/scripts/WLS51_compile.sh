#!/bin/sh
# WebLogic 5.1 EJB compiler: weblogic.ejbc from the server's classes and lib/weblogicaux.jar.
# Turns EJBJar.jar in the EJB classes folder into the deployable DEPLOYABLE_EJBJar.jar; the
# bean classes are on the class path, as the 5.1 compiler needs them.
# The wizard appends each value after its "=" on the lines below.
wls51=
JAVA_HOME=
CLASSPATH=
JAVA_ARTIFACT_DIR=

# Say so in one line when a tool is missing, as the wizard's log shows it.
missing() { echo "WLS51_compile: $1 not found - is $2 set correctly?" >&2; exit 127; }
LIB="$wls51/lib/weblogicaux.jar"
[ -x "$JAVA_HOME/bin/java" ] || missing "$JAVA_HOME/bin/java" "'JDK Root Directory'"
[ -f "$LIB" ] || missing "$LIB" "'Weblogic 5.1 Home Directory'"

cd "$JAVA_ARTIFACT_DIR" || exit 1
PATH="$JAVA_HOME/bin:$PATH"
export PATH
"$JAVA_HOME/bin/java" -classpath "$CLASSPATH:$wls51/classes:$JAVA_ARTIFACT_DIR" \
  -Dweblogic.home="$wls51" weblogic.ejbc -compiler javac EJBJar.jar DEPLOYABLE_EJBJar.jar
