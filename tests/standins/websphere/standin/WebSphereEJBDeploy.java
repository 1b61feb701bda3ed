package standin;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NamedNodeMap;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

/**
 * Stand-in for the EJB deploy tool of WebSphere 4.0 ({@code bin/EJBDeploy.sh}), for the tests:
 *
 * <pre>EJBDeploy.sh INPUT_JAR WORKING_DIRECTORY OUTPUT_JAR [-cp PATH] [-codegen] [-dbvendor NAME] ...</pre>
 *
 * <p>It refuses, with one line on standard error and a non-zero exit, what the real tool
 * refuses before it generates anything: an unknown option, a class path entry that is not
 * there, an input archive that is missing or not a ZIP file, an ejb-jar.xml that is not
 * well-formed or names a class the archive does not hold, an extension or binding file that
 * is not well-formed or points at an id its target does not carry ({@link WebSphereXmi}), and
 * a mapping in the archive that is not well-formed or maps a bean ejb-jar.xml does not describe. Otherwise it writes
 * OUTPUT_JAR: the input's entries and, for container-managed entity beans, META-INF/Table.ddl
 * and, unless the input carries a mapping (META-INF/Map.mapxmi), a top-down one with its
 * schema (META-INF/Schema/Schema.dbxmi). The working directory is made when it is missing and
 * removed again unless -keep is given.
 */
public final class WebSphereEJBDeploy {
  private static final String TOOL = "EJBDeploy";
  private static final Set<String> FLAGS =
      Set.of("-codegen", "-keep", "-ignoreErrors", "-quiet", "-nowarn", "-noinform", "-35", "-trace");
  private static final Set<String> WITH_VALUE = Set.of("-cp", "-dbname", "-dbschema", "-dbvendor", "-rmic");
  private static final String EJB_JAR = "META-INF/ejb-jar.xml";
  private static final String MAP = "META-INF/Map.mapxmi";

  private WebSphereEJBDeploy() {}

  /** A container-managed entity bean: the fragment ejb-jar.xml names it by, and its fields. */
  private static final class Bean {
    final String name;
    final String fragment;
    final List<String> fields;

    Bean(String name, String fragment, List<String> fields) {
      this.name = name;
      this.fragment = fragment;
      this.fields = fields;
    }
  }

  public static void main(String[] argv) throws Exception {
    String home = argv[0];
    String[] args = Arrays.copyOfRange(argv, 1, argv.length);
    WebSphereCalls.record(home, "EJBDeploy.sh", args);

    List<String> positional = new ArrayList<>();
    Map<String, String> options = new HashMap<>();
    for (int i = 0; i < args.length; i++) {
      String arg = args[i];
      if (FLAGS.contains(arg)) {
        options.put(arg, "");
      } else if (WITH_VALUE.contains(arg)) {
        if (i + 1 == args.length) WebSphereCalls.fail(TOOL, 2, arg + " needs a value");
        options.put(arg, args[++i]);
      } else if (arg.startsWith("-")) {
        WebSphereCalls.fail(TOOL, 2, "unknown option " + arg);
      } else {
        positional.add(arg);
      }
    }
    if (positional.size() != 3)
      WebSphereCalls.fail(TOOL, 2, "usage: EJBDeploy.sh INPUT_JAR WORKING_DIRECTORY OUTPUT_JAR [options]");
    String classPath = options.getOrDefault("-cp", "");
    for (String entry : classPath.split(":"))
      if (!entry.isEmpty() && !Files.exists(WebSphereCalls.resolve(entry)))
        WebSphereCalls.fail(TOOL, 1, "class path entry " + entry + " does not exist");

    Path input = WebSphereCalls.resolve(positional.get(0));
    Path work = WebSphereCalls.resolve(positional.get(1));
    Path output = WebSphereCalls.resolve(positional.get(2));
    if (input.equals(output)) WebSphereCalls.fail(TOOL, 2, "the output JAR must differ from the input JAR");
    String problem = Check.ejbArchive(input.toString());
    if (problem == null) {
      try (ZipFile zip = new ZipFile(input.toFile())) {
        problem = WebSphereXmi.problem(zip, input.toString());
      }
    }
    if (problem != null) WebSphereCalls.fail(TOOL, 1, problem);

    boolean madeWork = !Files.exists(work);
    Files.createDirectories(work);
    try {
      problem = deploy(input, output);
    } finally {
      if (madeWork && !options.containsKey("-keep")) deleteTree(work);
    }
    if (problem != null) WebSphereCalls.fail(TOOL, 1, problem);
  }

  private static String deploy(Path input, Path output) throws Exception {
    Map<String, byte[]> entries = new LinkedHashMap<>();
    try (ZipFile zip = new ZipFile(input.toFile())) {
      for (ZipEntry entry : Collections.list(zip.entries()))
        if (!entry.isDirectory()) entries.put(entry.getName(), zip.getInputStream(entry).readAllBytes());
    }
    Document ejbJar = Check.parse(entries.get(EJB_JAR));
    List<Bean> beans = containerManagedBeans(ejbJar);

    byte[] map = entries.get(MAP);
    String how;
    if (map != null) {
      String problem = checkMapping(input, map, ejbJar);
      if (problem != null) return problem;
      how = "with the mapping of the archive";
    } else if (!beans.isEmpty()) {
      entries.put(MAP, mapping(beans));
      entries.put("META-INF/Schema/Schema.dbxmi", schema(beans));
      how = "with a top-down mapping";
    } else {
      how = "without container-managed beans";
    }
    if (!beans.isEmpty()) entries.put("META-INF/Table.ddl", ddl(beans));

    try (OutputStream file = Files.newOutputStream(output);
        ZipOutputStream zip = new ZipOutputStream(file)) {
      for (Map.Entry<String, byte[]> entry : entries.entrySet()) {
        zip.putNextEntry(new ZipEntry(entry.getKey()));
        zip.write(entry.getValue());
        zip.closeEntry();
      }
    }
    System.out.println("EJBDeploy stand-in: wrote " + output.getFileName() + " " + how);
    return null;
  }

  private static List<Bean> containerManagedBeans(Document ejbJar) {
    List<Bean> beans = new ArrayList<>();
    NodeList entities = ejbJar.getElementsByTagName("entity");
    for (int i = 0; i < entities.getLength(); i++) {
      Element entity = (Element) entities.item(i);
      if (!"Container".equals(childText(entity, "persistence-type"))) continue;
      String name = childText(entity, "ejb-name");
      String id = entity.getAttribute("id");
      List<String> fields = new ArrayList<>();
      NodeList cmpFields = entity.getElementsByTagName("field-name");
      for (int f = 0; f < cmpFields.getLength(); f++) fields.add(cmpFields.item(f).getTextContent().trim());
      beans.add(new Bean(name, id.isEmpty() ? name : id, fields));
    }
    return beans;
  }

  // Every bean the mapping names is one that ejb-jar.xml describes, by id or by name.
  private static String checkMapping(Path input, byte[] map, Document ejbJar) {
    Document mapping;
    try {
      mapping = Check.parse(map);
    } catch (Exception e) {
      return input + ": " + MAP + " is not well-formed: " + e.getMessage();
    }
    Set<String> known = new HashSet<>();
    NodeList all = ejbJar.getElementsByTagName("*");
    for (int i = 0; i < all.getLength(); i++) {
      Element element = (Element) all.item(i);
      if (!element.getAttribute("id").isEmpty()) known.add(element.getAttribute("id"));
      if (element.getTagName().equals("ejb-name")) known.add(element.getTextContent().trim());
    }
    NodeList nodes = mapping.getElementsByTagName("*");
    for (int i = 0; i < nodes.getLength(); i++) {
      NamedNodeMap attributes = nodes.item(i).getAttributes();
      Node href = attributes == null ? null : attributes.getNamedItem("href");
      String prefix = EJB_JAR + "#";
      if (href == null || !href.getNodeValue().startsWith(prefix)) continue;
      String fragment = href.getNodeValue().substring(prefix.length());
      if (!known.contains(fragment))
        return input + ": " + MAP + " maps " + fragment + ", which " + EJB_JAR + " does not describe";
    }
    return null;
  }

  private static byte[] mapping(List<Bean> beans) {
    StringBuilder text = new StringBuilder();
    text.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    text.append("<ejbrdbmapping:EjbRdbDocumentRoot xmi:version=\"2.0\" xmlns:xmi=\"http://www.omg.org/XMI\"")
        .append(" xmlns:ejbrdbmapping=\"ejbrdbmapping.xmi\" xmlns:ejb=\"ejb.xmi\"")
        .append(" xmlns:RDBSchema=\"RDBSchema.xmi\" xmi:id=\"EjbRdbDocumentRoot_1\" topDown=\"true\">\n");
    for (int i = 0; i < beans.size(); i++) {
      Bean bean = beans.get(i);
      text.append("  <nested xmi:type=\"ejbrdbmapping:RDBEjbMapper\" xmi:id=\"RDBEjbMapper_").append(i + 1)
          .append("\">\n");
      text.append("    <inputs xmi:type=\"ejb:ContainerManagedEntity\" href=\"").append(EJB_JAR).append('#')
          .append(escape(bean.fragment)).append("\"/>\n");
      text.append("    <outputs xmi:type=\"RDBSchema:RDBTable\" href=\"META-INF/Schema/Schema.dbxmi#RDBTable_")
          .append(i + 1).append("\"/>\n");
      text.append("  </nested>\n");
    }
    text.append("</ejbrdbmapping:EjbRdbDocumentRoot>\n");
    return text.toString().getBytes(StandardCharsets.UTF_8);
  }

  private static byte[] schema(List<Bean> beans) {
    StringBuilder text = new StringBuilder();
    text.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    text.append("<RDBSchema:RDBDatabase xmi:version=\"2.0\" xmlns:xmi=\"http://www.omg.org/XMI\"")
        .append(" xmlns:RDBSchema=\"RDBSchema.xmi\" xmi:id=\"RDBDatabase_1\">\n");
    for (int i = 0; i < beans.size(); i++)
      text.append("  <tableGroup xmi:type=\"RDBSchema:RDBTable\" xmi:id=\"RDBTable_").append(i + 1)
          .append("\" name=\"").append(escape(beans.get(i).name.toUpperCase())).append("\"/>\n");
    text.append("</RDBSchema:RDBDatabase>\n");
    return text.toString().getBytes(StandardCharsets.UTF_8);
  }

  private static byte[] ddl(List<Bean> beans) {
    StringBuilder text = new StringBuilder();
    for (Bean bean : beans) {
      text.append("CREATE TABLE ").append(bean.name.toUpperCase()).append(" (");
      for (int f = 0; f < bean.fields.size(); f++)
        text.append(f == 0 ? "" : ", ").append(bean.fields.get(f).toUpperCase()).append(" VARCHAR(250)");
      text.append(");\n");
    }
    return text.toString().getBytes(StandardCharsets.UTF_8);
  }

  private static String childText(Element parent, String name) {
    for (Node child = parent.getFirstChild(); child != null; child = child.getNextSibling())
      if (child instanceof Element && ((Element) child).getTagName().equals(name))
        return child.getTextContent().trim();
    return "";
  }

  private static String escape(String text) {
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
  }

  private static void deleteTree(Path folder) throws IOException {
    try (Stream<Path> paths = Files.walk(folder)) {
      for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(path);
    }
  }
}
