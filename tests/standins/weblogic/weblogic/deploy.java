package weblogic;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.w3c.dom.Document;
import org.w3c.dom.NodeList;
import standin.WebLogic;

/**
 * Stand-in for the WebLogic deploy tool:
 * {@code java weblogic.deploy [options] list|deploy|undeploy|update NAME [SOURCE]}, the
 * administration password on standard input. It checks the archive as the server would on
 * deployment and answers as the tool does.
 */
public final class deploy {
  private static final List<String> COMMANDS = Arrays.asList("list", "deploy", "undeploy", "update");

  private deploy() {}

  public static void main(String[] args) {
    String password = readPassword();
    WebLogic.record("weblogic.deploy", args,
        "password " + (password == null ? "none" : password.length() + " characters"));
    try {
      run(args, password);
    } catch (WebLogic.Refusal r) {
      System.err.println("ERROR: " + r.getMessage());
      System.exit(1);
    }
  }

  private static void run(String[] args, String password) throws WebLogic.Refusal {
    String host = "localhost", port = "7001";
    List<String> rest = new ArrayList<>();
    for (int i = 0; i < args.length; i++) {
      String a = args[i];
      if (Arrays.asList("-host", "-port", "-url", "-component", "-username").contains(a)) {
        if (++i == args.length) throw new WebLogic.Refusal("option " + a + " needs a value");
        if (a.equals("-host")) host = args[i];
        if (a.equals("-port")) port = args[i];
      } else if (a.equals("-debug") || a.equals("-verbose")) {
        // accepted, changes nothing here
      } else if (a.startsWith("-")) {
        throw new WebLogic.Refusal("unknown option " + a);
      } else {
        rest.add(a);
      }
    }
    if (!port.matches("[0-9]+")) throw new WebLogic.Refusal("the port " + port + " is no number");
    if (rest.isEmpty() || !COMMANDS.contains(rest.get(0)))
      throw new WebLogic.Refusal("usage: java weblogic.deploy [options] list|deploy|undeploy|update name [source]");
    if (password == null || password.isEmpty())
      throw new WebLogic.Refusal("no password on standard input: the server refuses the connection");
    String command = rest.get(0);
    boolean withSource = command.equals("deploy") || command.equals("update");
    if (rest.size() != (command.equals("list") ? 1 : withSource ? 3 : 2))
      throw new WebLogic.Refusal("usage: java weblogic.deploy [options] " + command + " name"
          + (withSource ? " source" : ""));
    if (withSource) checkArchive(rest.get(2));
    String name = rest.size() > 1 ? rest.get(1) : "";
    System.out.println("weblogic.deploy: " + command + " " + name + " on " + host + ":" + port + " done");
  }

  private static void checkArchive(String path) throws WebLogic.Refusal {
    boolean version51 = WebLogic.isVersion51(deploy.class);
    if (path.endsWith(".jar")) {
      WebLogic.checkEjbArchive(path, version51);
    } else if (path.endsWith(".war")) {
      checkWebArchive(path);
    } else if (path.endsWith(".ear")) {
      checkEnterpriseArchive(path, version51);
    } else {
      throw new WebLogic.Refusal(path + ": neither a JAR, a WAR nor an EAR");
    }
  }

  private static void checkWebArchive(String path) throws WebLogic.Refusal {
    if (!new File(path).isFile()) throw new WebLogic.Refusal(path + ": no such archive");
    try (ZipFile zip = new ZipFile(path)) {
      ZipEntry web = zip.getEntry("WEB-INF/web.xml");
      if (web == null) throw new WebLogic.Refusal(path + ": no WEB-INF/web.xml");
      WebLogic.parseEntry(zip, web, path);
    } catch (IOException e) {
      throw new WebLogic.Refusal(path + ": not a ZIP archive: " + e.getMessage());
    }
  }

  private static void checkEnterpriseArchive(String path, boolean version51) throws WebLogic.Refusal {
    if (!new File(path).isFile()) throw new WebLogic.Refusal(path + ": no such archive");
    try (ZipFile zip = new ZipFile(path)) {
      ZipEntry application = zip.getEntry("META-INF/application.xml");
      if (application == null) throw new WebLogic.Refusal(path + ": no META-INF/application.xml");
      Document doc = WebLogic.parseEntry(zip, application, path);
      NodeList webs = doc.getElementsByTagName("web-uri");
      for (int i = 0; i < webs.getLength(); i++)
        checkModule(zip, path, webs.item(i).getTextContent().trim(), false, version51);
      NodeList ejbs = doc.getElementsByTagName("ejb");
      for (int i = 0; i < ejbs.getLength(); i++)
        checkModule(zip, path, ejbs.item(i).getTextContent().trim(), true, version51);
    } catch (IOException e) {
      throw new WebLogic.Refusal(path + ": not a ZIP archive: " + e.getMessage());
    }
  }

  private static void checkModule(ZipFile ear, String path, String module, boolean ejb, boolean version51)
      throws WebLogic.Refusal, IOException {
    ZipEntry entry = ear.getEntry(module);
    if (entry == null)
      throw new WebLogic.Refusal(path + ": application.xml names the module " + module
          + ", which the archive does not hold");
    Path copy = Files.createTempFile("standin-module", module.endsWith(".war") ? ".war" : ".jar");
    try (InputStream in = ear.getInputStream(entry)) {
      Files.copy(in, copy, StandardCopyOption.REPLACE_EXISTING);
      if (ejb)
        WebLogic.checkEjbArchive(copy.toString(), version51);
      else
        checkWebArchive(copy.toString());
    } catch (WebLogic.Refusal r) {
      throw new WebLogic.Refusal(path + " module " + module + ": " + r.getMessage());
    } finally {
      Files.deleteIfExists(copy);
    }
  }

  private static String readPassword() {
    try {
      return new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8)).readLine();
    } catch (IOException e) {
      return null;
    }
  }
}
