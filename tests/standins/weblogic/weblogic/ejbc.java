package weblogic;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;
import org.w3c.dom.Document;
import org.w3c.dom.NodeList;
import standin.WebLogic;

/**
 * Stand-in for the WebLogic EJB compiler: {@code java weblogic.ejbc [options] SOURCE TARGET}.
 * It checks the source archive as the compiler does and writes the deployable archive: the
 * source's entries and, per bean, the implementation class the container would generate.
 */
public final class ejbc {
  private ejbc() {}

  public static void main(String[] args) {
    WebLogic.record("weblogic.ejbc", args, "stdin " + readInput() + " bytes");
    try {
      run(args);
    } catch (WebLogic.Refusal r) {
      System.err.println("ERROR: " + r.getMessage());
      System.exit(1);
    }
  }

  private static void run(String[] args) throws WebLogic.Refusal {
    List<String> files = new ArrayList<>();
    String compiler = null;
    for (int i = 0; i < args.length; i++) {
      String a = args[i];
      if (a.equals("-compiler") || a.equals("-classpath") || a.equals("-d")) {
        if (++i == args.length) throw new WebLogic.Refusal("option " + a + " needs a value");
        if (a.equals("-compiler")) compiler = args[i];
      } else if (a.equals("-keepgenerated") || a.equals("-nodeploy") || a.equals("-verbose")) {
        // accepted, changes nothing here
      } else if (a.startsWith("-")) {
        throw new WebLogic.Refusal("unknown option " + a);
      } else {
        files.add(a);
      }
    }
    if (files.size() != 2)
      throw new WebLogic.Refusal("usage: java weblogic.ejbc [options] <source jar> <target jar>");
    if (compiler != null && !WebLogic.onPath(compiler))
      throw new WebLogic.Refusal("the Java compiler " + compiler + " is not on PATH");
    String source = files.get(0), target = files.get(1);
    WebLogic.checkEjbArchive(source, WebLogic.isVersion51(ejbc.class));
    int beans = writeDeployable(source, target);
    System.out.println("ejbc: " + target + " written with " + beans + " compiled beans");
  }

  private static int writeDeployable(String source, String target) throws WebLogic.Refusal {
    try (ZipFile in = new ZipFile(source);
        ZipOutputStream out = new ZipOutputStream(new FileOutputStream(target))) {
      for (ZipEntry entry : java.util.Collections.list(in.entries())) {
        out.putNextEntry(new ZipEntry(entry.getName()));
        try (InputStream data = in.getInputStream(entry)) {
          data.transferTo(out);
        }
        out.closeEntry();
      }
      Document doc = WebLogic.parseEntry(in, in.getEntry("META-INF/ejb-jar.xml"), source);
      NodeList classes = doc.getElementsByTagName("ejb-class");
      for (int i = 0; i < classes.getLength(); i++) {
        String generated = classes.item(i).getTextContent().trim().replace('.', '/') + "_WLImpl.class";
        out.putNextEntry(new ZipEntry(generated));
        out.closeEntry();
      }
      return classes.getLength();
    } catch (IOException e) {
      throw new WebLogic.Refusal(target + ": cannot be written: " + e.getMessage());
    }
  }

  private static int readInput() {
    try {
      return System.in.readAllBytes().length;
    } catch (IOException e) {
      return 0;
    }
  }
}
