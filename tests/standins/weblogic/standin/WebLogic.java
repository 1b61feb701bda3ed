package standin;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.w3c.dom.Document;
import org.w3c.dom.DocumentType;
import org.w3c.dom.NodeList;

/**
 * What the stand-in WebLogic tools share: the record of each call, and the checks the
 * WebLogic EJB compiler and deployer make of an EJB archive beyond those of {@link Check}.
 */
public final class WebLogic {
  static final String EJB_51 = "-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB//EN";
  static final String EJB_60 = "-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB//EN";

  private WebLogic() {}

  /** Thrown with the one line a refusing tool writes on standard error. */
  public static final class Refusal extends Exception {
    private static final long serialVersionUID = 1L;

    public Refusal(String message) {
      super(message);
    }
  }

  /**
   * Appends one call to the file DEPLOY_STANDIN_RECORD names, when it names one: the tool,
   * its working directory, its class path and WebLogic home, each argument, then what it read
   * on standard input as the caller describes it (a password only by its length).
   */
  public static void record(String tool, String[] args, String input) {
    String file = System.getenv("DEPLOY_STANDIN_RECORD");
    if (file == null || file.isEmpty()) return;
    try (Writer out = new OutputStreamWriter(new FileOutputStream(file, true), StandardCharsets.UTF_8);
        PrintWriter w = new PrintWriter(out)) {
      w.println("tool " + tool);
      w.println("cwd " + System.getProperty("user.dir"));
      w.println("property java.class.path=" + System.getProperty("java.class.path"));
      String home = System.getProperty("weblogic.home");
      if (home != null) w.println("property weblogic.home=" + home);
      for (String a : args) w.println("arg " + a);
      w.println(input);
      w.println("end");
    } catch (IOException e) {
      System.err.println("stand-in: cannot record the call in " + file + ": " + e.getMessage());
    }
  }

  /** Whether the tool runs as WebLogic 5.1, whose classes come in lib/weblogicaux.jar. */
  public static boolean isVersion51(Class<?> tool) {
    String where = tool.getProtectionDomain().getCodeSource().getLocation().getPath();
    return where.endsWith("/weblogicaux.jar");
  }

  /**
   * The checks of a WebLogic EJB archive: those of {@link Check}, then its
   * META-INF/weblogic-ejb-jar.xml is there, well-formed and of a form the version knows,
   * names only beans of ejb-jar.xml, and every RDBMS file it names is in the archive; each of
   * these descriptors and ejb-jar.xml is valid against its DTD, as the compiler reads them.
   */
  public static void checkEjbArchive(String path, boolean version51) throws Refusal {
    String problem = Check.ejbArchive(path);
    if (problem != null) throw new Refusal(problem);
    try (ZipFile zip = new ZipFile(path)) {
      ZipEntry entry = zip.getEntry("META-INF/weblogic-ejb-jar.xml");
      if (entry == null) throw new Refusal(path + ": no META-INF/weblogic-ejb-jar.xml");
      Document doc = parseEntry(zip, entry, path);
      requireValid(zip, zip.getEntry("META-INF/ejb-jar.xml"), path);
      requireValid(zip, entry, path);
      DocumentType type = doc.getDoctype();
      String form = type == null ? null : type.getPublicId();
      if (!EJB_51.equals(form) && (version51 || !EJB_60.equals(form)))
        throw new Refusal(path + ": META-INF/weblogic-ejb-jar.xml is of the form '" + form
            + "', which this version does not read");
      List<String> beans = Check.beanNames(path);
      NodeList names = doc.getElementsByTagName("ejb-name");
      for (int i = 0; i < names.getLength(); i++) {
        String name = names.item(i).getTextContent().trim();
        if (!beans.contains(name))
          throw new Refusal(path + ": weblogic-ejb-jar.xml describes the bean " + name
              + ", which ejb-jar.xml does not declare");
      }
      NodeList storages = doc.getElementsByTagName("type-storage");
      for (int i = 0; i < storages.getLength(); i++) {
        String storage = storages.item(i).getTextContent().trim();
        if (zip.getEntry(storage) == null)
          throw new Refusal(path + ": weblogic-ejb-jar.xml names the RDBMS file " + storage
              + ", which the archive does not hold");
        parseEntry(zip, zip.getEntry(storage), path);
        requireValid(zip, zip.getEntry(storage), path);
      }
    } catch (IOException e) {
      throw new Refusal(path + ": not a ZIP archive: " + e.getMessage());
    } catch (Refusal r) {
      throw r;
    } catch (Exception e) {
      throw new Refusal(path + ": " + e.getMessage());
    }
  }

  /** The document of one archive entry; a refusal when it is not well-formed. */
  public static Document parseEntry(ZipFile zip, ZipEntry entry, String path) throws Refusal {
    try (InputStream in = zip.getInputStream(entry)) {
      return Check.parse(in.readAllBytes());
    } catch (Exception e) {
      throw new Refusal(path + ": " + entry.getName() + " is not well-formed: " + e.getMessage());
    }
  }

  /** A refusal when the entry is not valid against its DTD (Check.dtdProblem). */
  static void requireValid(ZipFile zip, ZipEntry entry, String path) throws Refusal, IOException {
    try (InputStream in = zip.getInputStream(entry)) {
      String problem = Check.dtdProblem(in.readAllBytes());
      if (problem != null)
        throw new Refusal(path + ": " + entry.getName() + " is not valid against its DTD: " + problem);
    }
  }

  /** The entry names of an archive. */
  public static Set<String> entries(ZipFile zip) {
    Set<String> names = new HashSet<>();
    for (ZipEntry e : java.util.Collections.list(zip.entries())) names.add(e.getName());
    return names;
  }

  /** Whether a program of that name is on PATH, as the compiler the tool starts must be. */
  public static boolean onPath(String program) {
    String path = System.getenv("PATH");
    if (path == null) return false;
    for (String dir : path.split(File.pathSeparator)) {
      File candidate = new File(dir, program);
      if (candidate.isFile() && candidate.canExecute()) return true;
    }
    return false;
  }
}
