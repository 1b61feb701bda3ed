#!/bin/sh
# WebLogic 6.0 and 6.1 EJB compiler: weblogic.ejbc from lib/weblogic.jar.
# Turns EJBJar.jar in the EJB classes folder into the deployable DEPLOYABLE_EJBJar.jar.
# The wizard appends each value after its "=" on the lines below.
wls60=
JAVA_HOME=
CLASSPATH=
JAVA_ARTIFACT_DIR=

# Say so in one line when a tool is missing, as the wizard's log shows it.
missing() { echo "WLS60_compile: $1 not found - is $2 set correctly?" >&2; exit 127; }
LIB="$wls60/lib/weblogic.jar"
[ -x "$JAVA_HOME/bin/java" ] || missing "$JAVA_HOME/bin/java" "'JDK Root Directory'"
[ -f "$LIB" ] || missing "$LIB" "the WebLogic Home Directory"

cd "$JAVA_ARTIFACT_DIR" || exit 1
PATH="$JAVA_HOME/bin:$PATH"
export PATH
"$JAVA_HOME/bin/java" -classpath "$CLASSPATH" weblogic.ejbc \
  -compiler javac EJBJar.jar DEPLOYABLE_EJBJar.jar
