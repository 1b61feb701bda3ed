package standin;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.jar.JarOutputStream;
import java.util.jar.Manifest;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

/**
 * The Reference Implementation's deploytool, as far as a deployment from the wizard uses it:
 * {@code -deploy EAR SERVER [CLIENT_JAR]} and {@code -generateSQL EAR SERVER}.
 *
 * <p>Each call is appended to {@code calls.log} in the stand-in home (the system property
 * standin.home): the arguments as a shell would quote them, the working folder and how many
 * bytes came on standard input. The enterprise archive is checked as the server checks it
 * before it deploys: it is a ZIP file with a well-formed META-INF/application.xml whose
 * modules it holds, every EJB module passes {@link Check}, every web module has a well-formed
 * WEB-INF/web.xml, and META-INF/sun-j2ee-ri.xml is well-formed, names only modules the
 * archive holds and gives every bean of the EJB modules a JNDI name. A refusal is one line on
 * standard error and exit code 1.
 */
public final class SunDeployTool {
  private SunDeployTool() {}

  private static final class Refused extends Exception {
    Refused(String message) {
      super(message);
    }
  }

  public static void main(String[] args) throws IOException {
    record(args);
    try {
      run(args);
    } catch (Refused e) {
      System.err.println(e.getMessage());
      System.exit(1);
    }
  }

  private static void run(String[] args) throws Refused, IOException {
    if (System.getenv("J2EE_HOME") == null || System.getenv("J2EE_HOME").isEmpty())
      throw new Refused("ERROR: Set J2EE_HOME before running this script.");
    if (System.getenv("JAVA_HOME") == null || System.getenv("JAVA_HOME").isEmpty())
      throw new Refused("ERROR: Set JAVA_HOME before running this script.");
    if (args.length >= 3 && args.length <= 4 && args[0].equals("-deploy")) {
      List<String> ejbModules = checkEar(args[1], args[2]);
      String client = args.length == 4 ? args[3] : stem(args[1]) + "Client.jar";
      writeClientJar(args[1], ejbModules, client);
      System.out.println("Deploying " + args[1] + " to " + args[2] + "... done; client archive " + client);
      return;
    }
    if (args.length == 3 && args[0].equals("-generateSQL")) {
      checkEar(args[1], args[2]);
      System.out.println("Generated the SQL of the container-managed beans in " + args[1]);
      return;
    }
    throw new Refused("Usage: deploytool -deploy <ear> <server> [<client jar>] | -generateSQL <ear> <server>");
  }

  private static String stem(String ear) {
    return ear.endsWith(".ear") ? ear.substring(0, ear.length() - 4) : ear;
  }

  /** The EJB modules the archive names; refuses it as the server would. */
  private static List<String> checkEar(String path, String server) throws Refused, IOException {
    if (server.isEmpty()) throw new Refused("deploytool: no server name");
    File file = new File(path);
    if (!file.isFile()) throw new Refused(path + ": no such archive");
    List<String> ejbModules = new ArrayList<>();
    try (ZipFile ear = new ZipFile(file)) {
      Document application = descriptor(ear, path, "META-INF/application.xml");
      Set<String> modules = new LinkedHashSet<>();
      List<String> beans = new ArrayList<>();
      for (String uri : texts(application, "ejb")) {
        modules.add(uri);
        ejbModules.add(uri);
        String problem = checkEjbModule(ear, path, uri, beans);
        if (problem != null) throw new Refused(problem);
      }
      for (String uri : texts(application, "web-uri")) {
        modules.add(uri);
        checkWebModule(ear, path, uri);
      }
      if (modules.isEmpty()) throw new Refused(path + ": META-INF/application.xml names no module");
      Document runtime = descriptor(ear, path, "META-INF/sun-j2ee-ri.xml");
      for (String module : texts(runtime, "module-name"))
        if (!modules.contains(module))
          throw new Refused(path + ": sun-j2ee-ri.xml describes the module " + module
              + ", which application.xml does not name");
      // The server binds every bean under the JNDI name the runtime descriptor gives it.
      Map<String, String> jndiNames = new HashMap<>();
      NodeList ejbs = runtime.getElementsByTagName("ejb");
      for (int i = 0; i < ejbs.getLength(); i++) {
        Element ejb = (Element) ejbs.item(i);
        jndiNames.put(childText(ejb, "ejb-name"), childText(ejb, "jndi-name"));
      }
      for (String bean : beans)
        if (jndiNames.getOrDefault(bean, "").isEmpty())
          throw new Refused(path + ": sun-j2ee-ri.xml gives the bean " + bean + " no JNDI name");
    } catch (java.util.zip.ZipException e) {
      throw new Refused(path + ": not a ZIP archive: " + e.getMessage());
    }
    return ejbModules;
  }

  private static Document descriptor(ZipFile zip, String path, String name) throws Refused, IOException {
    ZipEntry entry = zip.getEntry(name);
    if (entry == null) throw new Refused(path + ": no " + name);
    try (InputStream in = zip.getInputStream(entry)) {
      return Check.parse(in.readAllBytes());
    } catch (IOException e) {
      throw e;
    } catch (Exception e) {
      throw new Refused(path + ": " + name + " is not well-formed: " + e.getMessage());
    }
  }

  private static byte[] moduleBytes(ZipFile ear, String path, String uri) throws Refused, IOException {
    ZipEntry entry = ear.getEntry(uri);
    if (entry == null) throw new Refused(path + ": application.xml names the module " + uri + ", which it does not hold");
    try (InputStream in = ear.getInputStream(entry)) {
      return in.readAllBytes();
    }
  }

  // Adds the names of the module's beans to beans.
  private static String checkEjbModule(ZipFile ear, String path, String uri, List<String> beans)
      throws Refused, IOException {
    Path copy = Files.createTempFile("standin-ejb", ".jar");
    try {
      Files.write(copy, moduleBytes(ear, path, uri));
      String problem = Check.ejbArchive(copy.toString());
      if (problem != null) return path + " (" + uri + "): " + problem.substring(copy.toString().length() + 2);
      beans.addAll(Check.beanNames(copy.toString()));
      return null;
    } catch (IOException | Refused e) {
      throw e;
    } catch (Exception e) {
      return path + " (" + uri + "): " + e.getMessage();
    } finally {
      Files.deleteIfExists(copy);
    }
  }

  private static String childText(Element parent, String name) {
    for (Node child = parent.getFirstChild(); child != null; child = child.getNextSibling())
      if (child instanceof Element && ((Element) child).getTagName().equals(name))
        return child.getTextContent().trim();
    return "";
  }

  private static void checkWebModule(ZipFile ear, String path, String uri) throws Refused, IOException {
    Path copy = Files.createTempFile("standin-web", ".war");
    try {
      Files.write(copy, moduleBytes(ear, path, uri));
      try (ZipFile war = new ZipFile(copy.toFile())) {
        descriptor(war, path + " (" + uri + ")", "WEB-INF/web.xml");
      } catch (java.util.zip.ZipException e) {
        throw new Refused(path + " (" + uri + "): not a ZIP archive");
      }
    } finally {
      Files.deleteIfExists(copy);
    }
  }

  private static List<String> texts(Document doc, String element) {
    List<String> found = new ArrayList<>();
    NodeList nodes = doc.getElementsByTagName(element);
    for (int i = 0; i < nodes.getLength(); i++) found.add(nodes.item(i).getTextContent().trim());
    return found;
  }

  /** The client archive: the home and remote interfaces of every EJB module's beans. */
  private static void writeClientJar(String earPath, List<String> ejbModules, String client) throws IOException {
    Manifest manifest = new Manifest();
    manifest.getMainAttributes().putValue("Manifest-Version", "1.0");
    try (ZipFile ear = new ZipFile(earPath);
        OutputStream file = new FileOutputStream(client);
        JarOutputStream out = new JarOutputStream(file, manifest)) {
      Set<String> written = new LinkedHashSet<>();
      for (String uri : ejbModules) {
        Path copy = Files.createTempFile("standin-client", ".jar");
        try (InputStream in = ear.getInputStream(ear.getEntry(uri))) {
          Files.write(copy, in.readAllBytes());
          copyInterfaces(copy, out, written);
        } catch (Refused e) {
          throw new IOException(e.getMessage());
        } finally {
          Files.deleteIfExists(copy);
        }
      }
    }
  }

  private static void copyInterfaces(Path jar, JarOutputStream out, Set<String> written)
      throws IOException, Refused {
    try (ZipFile zip = new ZipFile(jar.toFile())) {
      Document doc = descriptor(zip, jar.toString(), "META-INF/ejb-jar.xml");
      for (String element : new String[] {"home", "remote"}) {
        for (String className : texts(doc, element)) {
          String name = className.replace('.', '/') + ".class";
          ZipEntry entry = zip.getEntry(name);
          if (entry == null || !written.add(name)) continue;
          out.putNextEntry(new ZipEntry(name));
          try (InputStream in = zip.getInputStream(entry)) {
            in.transferTo(out);
          }
          out.closeEntry();
        }
      }
    }
  }

  /** One line per call in calls.log of the stand-in home. */
  private static void record(String[] args) throws IOException {
    StringBuilder line = new StringBuilder("deploytool");
    for (String arg : args) line.append(' ').append(shellWord(arg));
    line.append(" | cwd ").append(System.getProperty("user.dir"));
    line.append(" | stdin ").append(standardInputLength()).append(" bytes\n");
    Path log = Path.of(System.getProperty("standin.home", "."), "calls.log");
    Files.writeString(log, line, StandardCharsets.UTF_8, StandardOpenOption.CREATE, StandardOpenOption.APPEND);
  }

  private static long standardInputLength() {
    try {
      ByteArrayOutputStream sink = new ByteArrayOutputStream();
      return System.in.transferTo(sink);
    } catch (IOException e) {
      return 0;
    }
  }

  /** As the wizard quotes a value for the shell. */
  static String shellWord(String value) {
    if (!value.isEmpty() && value.matches("[A-Za-z0-9_@%+=:,./-]+")) return value;
    return "'" + value.replace("'", "'\\''") + "'";
  }
}
