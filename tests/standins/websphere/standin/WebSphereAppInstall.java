package standin;

import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.w3c.dom.Document;
import org.w3c.dom.NodeList;

/**
 * Stand-in for the application installer of WebSphere 4.0 ({@code bin/SEAppInstall.sh}), for
 * the tests:
 *
 * <pre>SEAppInstall.sh -install EAR [-nodeName NODE] [-serverName SERVER] [-ejbdeploy true|false] ...</pre>
 *
 * <p>It refuses, with one line on standard error and a non-zero exit, an unknown option, a
 * Boolean option that is neither true nor false, an enterprise archive that is missing or not
 * a ZIP file, a META-INF/application.xml that is missing or not well-formed, a module that
 * application.xml names and the archive does not hold, a web module without a well-formed
 * WEB-INF/web.xml, an EJB module that the EJB deploy tool would refuse, and an extension or
 * binding file of the archive or a module that is not well-formed or points at an id its
 * target does not carry ({@link WebSphereXmi}). Otherwise it
 * expands the archive into installedApps/ARCHIVE-NAME of the stand-in home, or -expandDir.
 */
public final class WebSphereAppInstall {
  private static final String TOOL = "SEAppInstall";
  private static final Set<String> WITH_VALUE =
      Set.of("-install", "-configFile", "-expandDir", "-nodeName", "-serverName");
  private static final Set<String> BOOLEANS = Set.of("-ejbdeploy", "-precompileJsp", "-interactive");

  private WebSphereAppInstall() {}

  public static void main(String[] argv) throws Exception {
    String home = argv[0];
    String[] args = Arrays.copyOfRange(argv, 1, argv.length);
    WebSphereCalls.record(home, "SEAppInstall.sh", args);

    Map<String, String> options = new HashMap<>();
    for (int i = 0; i < args.length; i++) {
      String arg = args[i];
      if (!WITH_VALUE.contains(arg) && !BOOLEANS.contains(arg))
        WebSphereCalls.fail(TOOL, 2, "unknown option " + arg);
      if (i + 1 == args.length) WebSphereCalls.fail(TOOL, 2, arg + " needs a value");
      String value = args[++i];
      if (BOOLEANS.contains(arg) && !value.equalsIgnoreCase("true") && !value.equalsIgnoreCase("false"))
        WebSphereCalls.fail(TOOL, 2, arg + " takes true or false, not " + value);
      options.put(arg, value);
    }
    if (!options.containsKey("-install"))
      WebSphereCalls.fail(TOOL, 2, "usage: SEAppInstall.sh -install EAR [options]");

    Path ear = WebSphereCalls.resolve(options.get("-install"));
    String problem = check(ear);
    if (problem != null) WebSphereCalls.fail(TOOL, 1, problem);

    Path target = options.containsKey("-expandDir")
        ? WebSphereCalls.resolve(options.get("-expandDir"))
        : Path.of(home, "installedApps", ear.getFileName().toString());
    expand(ear, target);
    System.out.println("SEAppInstall stand-in: installed " + ear.getFileName() + " on node "
        + options.getOrDefault("-nodeName", "") + ", server " + options.getOrDefault("-serverName", ""));
  }

  /** Null when the archive can be installed, else what is wrong, in one line. */
  private static String check(Path ear) throws Exception {
    if (!Files.isRegularFile(ear)) return ear + ": no such enterprise archive";
    try (ZipFile zip = new ZipFile(ear.toFile())) {
      ZipEntry descriptor = zip.getEntry("META-INF/application.xml");
      if (descriptor == null) return ear + ": no META-INF/application.xml";
      Document application;
      try (InputStream in = zip.getInputStream(descriptor)) {
        application = Check.parse(in.readAllBytes());
      } catch (Exception e) {
        return ear + ": META-INF/application.xml is not well-formed: " + e.getMessage();
      }
      String xmi = WebSphereXmi.problem(zip, ear.toString());
      if (xmi != null) return xmi;
      for (String uri : texts(application, "web-uri")) {
        String problem = checkWebModule(ear, zip, uri);
        if (problem != null) return problem;
      }
      for (String uri : texts(application, "ejb")) {
        String problem = checkEjbModule(ear, zip, uri);
        if (problem != null) return problem;
      }
      return null;
    } catch (java.util.zip.ZipException e) {
      return ear + ": not a ZIP archive: " + e.getMessage();
    }
  }

  private static String checkWebModule(Path ear, ZipFile zip, String uri) throws Exception {
    ZipEntry module = zip.getEntry(uri);
    if (module == null) return ear + ": application.xml names the web module " + uri + ", which the archive does not hold";
    Path copy = extract(zip, module);
    try (ZipFile war = new ZipFile(copy.toFile())) {
      ZipEntry webXml = war.getEntry("WEB-INF/web.xml");
      if (webXml == null) return ear + ": the web module " + uri + " has no WEB-INF/web.xml";
      try (InputStream in = war.getInputStream(webXml)) {
        Check.parse(in.readAllBytes());
      } catch (Exception e) {
        return ear + ": WEB-INF/web.xml of " + uri + " is not well-formed: " + e.getMessage();
      }
      return WebSphereXmi.problem(war, ear + ": the web module " + uri);
    } finally {
      Files.delete(copy);
    }
  }

  private static String checkEjbModule(Path ear, ZipFile zip, String uri) throws Exception {
    ZipEntry module = zip.getEntry(uri);
    if (module == null) return ear + ": application.xml names the EJB module " + uri + ", which the archive does not hold";
    Path copy = extract(zip, module);
    try {
      String problem = Check.ejbArchive(copy.toString());
      if (problem != null)
        return ear + ": the EJB module " + uri + ": " + problem.substring(copy.toString().length() + 2);
      try (ZipFile jar = new ZipFile(copy.toFile())) {
        return WebSphereXmi.problem(jar, ear + ": the EJB module " + uri);
      }
    } finally {
      Files.delete(copy);
    }
  }

  private static Path extract(ZipFile zip, ZipEntry entry) throws Exception {
    Path copy = Files.createTempFile("standin-module", ".jar");
    try (InputStream in = zip.getInputStream(entry)) {
      Files.copy(in, copy, StandardCopyOption.REPLACE_EXISTING);
    }
    return copy;
  }

  private static List<String> texts(Document document, String element) {
    List<String> found = new ArrayList<>();
    NodeList nodes = document.getElementsByTagName(element);
    for (int i = 0; i < nodes.getLength(); i++) found.add(nodes.item(i).getTextContent().trim());
    return found;
  }

  private static void expand(Path ear, Path target) throws Exception {
    try (ZipFile zip = new ZipFile(ear.toFile())) {
      for (ZipEntry entry : Collections.list(zip.entries())) {
        Path file = target.resolve(entry.getName()).normalize();
        if (!file.startsWith(target)) continue;  // an entry that would lead outside
        if (entry.isDirectory()) {
          Files.createDirectories(file);
          continue;
        }
        Files.createDirectories(file.getParent());
        try (InputStream in = zip.getInputStream(entry)) {
          Files.copy(in, file, StandardCopyOption.REPLACE_EXISTING);
        }
      }
    }
  }
}
