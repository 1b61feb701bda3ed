package standin;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.StringReader;
import java.net.URI;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipInputStream;
import javax.xml.catalog.CatalogFeatures;
import javax.xml.catalog.CatalogManager;
import javax.xml.catalog.CatalogResolver;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.DocumentType;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;
import org.xml.sax.ErrorHandler;
import org.xml.sax.InputSource;
import org.xml.sax.SAXException;
import org.xml.sax.SAXParseException;

/**
 * The checks a vendor's EJB tool makes before it accepts an archive, for the stand-in tools
 * of the tests: the archive is there and is a ZIP file, its META-INF/ejb-jar.xml is
 * well-formed, and every class that file names is in the archive or in a JAR it carries.
 *
 * <p>As a program: {@code java -cp standin-check.jar standin.Check ARCHIVE} exits 0, or 1 with
 * one line on standard error.
 */
public final class Check {
  private static final String[] CLASS_ELEMENTS = {
    "ejb-class", "home", "remote", "local-home", "local", "prim-key-class"
  };

  private Check() {}

  /** Null when the archive passes, else what is wrong, in one line. */
  public static String ejbArchive(String path) {
    File file = new File(path);
    if (!file.isFile()) return path + ": no such archive";
    try (ZipFile zip = new ZipFile(file)) {
      ZipEntry descriptor = zip.getEntry("META-INF/ejb-jar.xml");
      if (descriptor == null) return path + ": no META-INF/ejb-jar.xml";
      Document doc;
      try (InputStream in = zip.getInputStream(descriptor)) {
        doc = parse(in.readAllBytes());
      } catch (Exception e) {
        return path + ": META-INF/ejb-jar.xml is not well-formed: " + e.getMessage();
      }
      Set<String> entries = entriesWithCarriedJars(zip);
      for (String element : CLASS_ELEMENTS) {
        NodeList named = doc.getElementsByTagName(element);
        for (int i = 0; i < named.getLength(); i++) {
          String className = named.item(i).getTextContent().trim();
          if (className.isEmpty() || className.startsWith("java.")) continue;
          if (!entries.contains(className.replace('.', '/') + ".class"))
            return path + ": ejb-jar.xml names " + element + " " + className
                + ", which the archive does not hold";
        }
      }
      return null;
    } catch (IOException e) {
      return path + ": not a ZIP archive: " + e.getMessage();
    }
  }

  /** The names in META-INF/ejb-jar.xml of the beans the archive describes. */
  public static List<String> beanNames(String path) throws Exception {
    List<String> names = new ArrayList<>();
    try (ZipFile zip = new ZipFile(path)) {
      ZipEntry descriptor = zip.getEntry("META-INF/ejb-jar.xml");
      if (descriptor == null) return names;
      try (InputStream in = zip.getInputStream(descriptor)) {
        Document doc = parse(in.readAllBytes());
        NodeList beans = doc.getElementsByTagName("ejb-name");
        for (int i = 0; i < beans.getLength(); i++) {
          Node parent = beans.item(i).getParentNode();
          String kind = parent == null ? "" : parent.getNodeName();
          if (kind.equals("session") || kind.equals("entity") || kind.equals("message-driven"))
            names.add(beans.item(i).getTextContent().trim());
        }
      }
    }
    return names;
  }

  /**
   * Null when the descriptor is valid against its DTD, or when that cannot be told here: no
   * catalog is named (XML_CATALOG_FILES, as libxml2 reads it) or the catalog does not resolve
   * its DOCTYPE. Else the first violation, "line N: ...". Nothing is fetched from the network.
   */
  public static String dtdProblem(byte[] bytes) {
    String files = System.getenv("XML_CATALOG_FILES");
    if (files == null || files.isBlank()) return null;
    List<URI> catalogs = new ArrayList<>();
    for (String file : files.trim().split("\\s+"))
      catalogs.add(file.startsWith("file:") ? URI.create(file) : new File(file).toURI());
    CatalogResolver resolver = CatalogManager.catalogResolver(
        CatalogFeatures.builder().with(CatalogFeatures.Feature.RESOLVE, "continue").build(),
        catalogs.toArray(new URI[0]));
    try {
      DocumentType type = parse(bytes).getDoctype();
      if (type == null || resolver.resolveEntity(type.getPublicId(), type.getSystemId()) == null) return null;
      DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
      factory.setValidating(true);
      DocumentBuilder builder = factory.newDocumentBuilder();
      builder.setEntityResolver((publicId, systemId) -> {
        InputSource found = resolver.resolveEntity(publicId, systemId);
        return found != null ? found : new InputSource(new StringReader(""));
      });
      builder.setErrorHandler(new ErrorHandler() {
        @Override public void warning(SAXParseException e) {}
        @Override public void error(SAXParseException e) throws SAXException { throw e; }
        @Override public void fatalError(SAXParseException e) throws SAXException { throw e; }
      });
      builder.parse(new ByteArrayInputStream(bytes));
      return null;
    } catch (SAXParseException e) {
      return "line " + e.getLineNumber() + ": " + e.getMessage();
    } catch (Exception e) {
      return e.getMessage();
    }
  }

  static Document parse(byte[] bytes) throws Exception {
    DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
    factory.setValidating(false);
    factory.setExpandEntityReferences(false);
    factory.setFeature("http://apache.org/xml/features/nonvalidating/load-external-dtd", false);
    DocumentBuilder builder = factory.newDocumentBuilder();
    builder.setErrorHandler(null);
    builder.setEntityResolver((publicId, systemId) -> new InputSource(new StringReader("")));
    return builder.parse(new ByteArrayInputStream(bytes));
  }

  private static Set<String> entriesWithCarriedJars(ZipFile zip) throws IOException {
    Set<String> entries = new HashSet<>();
    for (ZipEntry entry : java.util.Collections.list(zip.entries())) {
      entries.add(entry.getName());
      if (!entry.getName().endsWith(".jar")) continue;
      try (ZipInputStream inner = new ZipInputStream(zip.getInputStream(entry))) {
        for (ZipEntry e; (e = inner.getNextEntry()) != null; ) entries.add(e.getName());
      }
    }
    return entries;
  }

  public static void main(String[] args) {
    if (args.length != 1) {
      System.err.println("usage: standin.Check ARCHIVE");
      System.exit(2);
    }
    String problem = ejbArchive(args[0]);
    if (problem != null) {
      System.err.println(problem);
      System.exit(1);
    }
  }
}
