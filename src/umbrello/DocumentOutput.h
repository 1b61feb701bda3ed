/*
 * Turns one stream of calls, made element by element, into XML text with a source place for each
 * line, into a document inside a DocumentBuilder, or into both. A begin call opens an element, the
 * calls up to its end() are what it holds, and property() is complete in itself. start() comes
 * first, then the models, then sections() if there is a side file, then finish(). The text writer
 * appends straight to the strings it was given and holds back only the close of the latest start
 * tag. The builder writer has no state but a line shift, and the double writer passes the element
 * calls on to both, the built document first.
 */
#pragma once

// What the Umbrello reader makes of a file: the model document it amounts to, written as its
// text with the place of each line (TextOutput), built by the model document's own loader
// (BuildOutput), or both at once (--print-model). The reader makes one call per element of
// the document, in the order of the document's text.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/Arena.h"
#include "modeldoc/DocumentBuilder.h"
#include "tools/XmlText.h"
#include "umbrello/UmbrelloFile.h"

namespace umbrello {

// The model document that the file amounts to, element by element in the order of its text,
// each call with the line of the Umbrello file that it comes from (0 for none). The texts
// handed in are NUL-terminated and stay until the output is done.
class DocumentOutput {
 public:
  virtual ~DocumentOutput() = default;
  // A copy of a text that stays as long as what is made.
  virtual const char* keep(std::string_view text) = 0;
  virtual void start(const char* encoding) = 0;
  // In model, stereotype and kinds must be texts, "" for none, because the text writer reads their
  // first character. The project, projectRoot, outputLocation, path, key and id fields may be null
  // for none.
  virtual void beginModel(const modeldoc::DocumentBuilder::Model& model, int line) = 0;
  // Here and in the calls below, a null id means that the element has none, while a missing
  // stereotype is "" and must not be null.
  virtual void beginPackage(const char* name, const char* id, const char* stereotype, int line) = 0;
  virtual void beginClassifier(bool component, const char* name, const char* id, const char* stereotype,
                               int line) = 0;
  virtual void beginAttribute(const char* name, const char* id, const char* stereotype, const char* type,
                              int line) = 0;
  virtual void beginOperation(const char* name, const char* id, const char* stereotype, int line) = 0;
  // A return parameter is written without its name.
  virtual void beginParameter(const char* name, const char* id, const char* type, bool isReturn,
                              int line) = 0;
  // supplier is the id that the model document gives the element, not the id in the Umbrello file.
  // The same holds for resident below and for the supplier of an association end.
  virtual void beginDependency(const char* supplier, const char* id, const char* stereotype, int line) = 0;
  virtual void beginResidence(const char* resident, int line) = 0;
  // orientationRole and orientationClassB are names taken from the end that is written first, so
  // the caller must settle the order of the ends before this call.
  virtual void beginAssociation(const char* name, const char* id, const char* stereotype,
                                const char* orientationRole, const char* orientationClassB, int line) = 0;
  // multiplicity "": none.
  virtual void beginEnd(const char* name, const char* supplier, const char* id, const char* multiplicity,
                        bool navigable, int line) = 0;
  // A whole element in one call. It takes no end(); an extra one would close the element around
  // it.
  virtual void property(const char* set, const char* name, const char* value, int line) = 0;
  // Closes the innermost element still open, so each begin call needs exactly one.
  virtual void end() = 0;
  // The side file's sections: its text from just after the start tag of <models>, which ends
  // on the side file's line firstLine, up to its end tag, [begin, end).
  virtual void sections(const std::string& side, std::size_t begin, std::size_t end, int firstLine) = 0;
  virtual void finish() = 0;
};

// The model document's text, with the place of each of its lines.
class TextOutput final : public DocumentOutput {
 public:
  // The entry pushed here stands for no line. With it, lines_[n] is the place of line n counted
  // from 1, provided that t.lines came in empty. size only reserves room.
  TextOutput(Translation& t, std::size_t size) : xml_(t.xml), lines_(t.lines) {
    xml_.reserve(size);
    lines_.push_back({});
  }

  // The copies are in this object's own arena, so they last only as long as the output does.
  const char* keep(std::string_view text) override { return modeldoc::keepIn(texts_, text); }
  // Neither line comes from a source line, so both get an empty place. The models element is not
  // put on open_, which is why indent() counts one level more and finish() writes the end tag by
  // hand.
  void start(const char* encoding) override {
    line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", {});
    line("<models encoding=\"" + attr(encoding) + "\">", {});
  }
  void beginModel(const modeldoc::DocumentBuilder::Model& m, int at) override {
    open("model", false, at);
    attribute("name", m.name);
    if (*m.stereotype) attribute("stereotype", m.stereotype);
    if (*m.kinds) attribute("kinds", m.kinds);
    // The first pair fixes the type for the braces after it. Null leaves an attribute out, but ""
    // writes it empty, unlike stereotype and kinds above.
    for (const auto& [name, value] : {std::pair{"project", m.project},
                                      {"projectRoot", m.projectRoot},
                                      {"outputLocation", m.outputLocation},
                                      {"path", m.path},
                                      {"key", m.key},
                                      {"id", m.id}})
      if (value) attribute(name, value);
  }
  void beginPackage(const char* name, const char* id, const char* stereotype, int at) override {
    named("package", false, name, id, stereotype, at);
  }
  void beginClassifier(bool component, const char* name, const char* id, const char* stereotype,
                       int at) override {
    named(component ? "component" : "class", false, name, id, stereotype, at);
  }
  void beginAttribute(const char* name, const char* id, const char* stereotype, const char* type,
                      int at) override {
    named("attribute", true, name, id, stereotype, at);
    // named() leaves the start tag unfinished, so attributes can be added up to the next open() or
    // end().
    attribute("type", type);
  }
  void beginOperation(const char* name, const char* id, const char* stereotype, int at) override {
    named("operation", false, name, id, stereotype, at);
  }
  void beginParameter(const char* name, const char* id, const char* type, bool isReturn, int at) override {
    open("parameter", true, at);
    if (!isReturn) attribute("name", name);
    attribute("type", type);
    if (isReturn) attribute("return", "true");
    if (id) attribute("id", id);
  }
  void beginDependency(const char* supplier, const char* id, const char* stereotype, int at) override {
    open("dependency", false, at);
    attribute("supplier", supplier);
    if (*stereotype) attribute("stereotype", stereotype);
    if (id) attribute("id", id);
  }
  void beginResidence(const char* resident, int at) override {
    open("resides", true, at);
    attribute("class", resident);
  }
  void beginAssociation(const char* name, const char* id, const char* stereotype, const char* orientationRole,
                        const char* orientationClassB, int at) override {
    named("association", false, name, id, stereotype, at);
    attribute("orientationRole", orientationRole);
    attribute("orientationClassB", orientationClassB);
  }
  void beginEnd(const char* name, const char* supplier, const char* id, const char* multiplicity,
                bool navigable, int at) override {
    open("end", true, at);
    attribute("name", name);
    attribute("supplier", supplier);
    if (id) attribute("id", id);
    if (*multiplicity) attribute("multiplicity", multiplicity);
    // Only the false case is written, so a missing attribute stands for a navigable end.
    if (!navigable) attribute("navigable", "false");
  }
  void property(const char* set, const char* name, const char* value, int at) override {
    open("property", true, at);
    attribute("set", set);
    attribute("name", name);
    attribute("value", value);
    // Nothing was opened inside the property, so its start tag is still pending and end() writes
    // it as a single line.
    end();
  }
  void end() override {
    // Copied because pop_back() destroys the entry. An end() without an open element would read
    // from an empty vector.
    const Tag tag = open_.back();
    open_.pop_back();
    // An attribute with nothing in it stays one line, whose entry open() has already pushed, so
    // none is added here. An empty package has mayBeEmpty false and takes two lines:
    // finishStartTag() completes the first, and the end tag gets an entry of its own with the
    // start tag's source line.
    if (pending_ && tag.mayBeEmpty) {
      xml_ += "/>\n";
      pending_ = false;
      return;
    }
    finishStartTag();
    // The element is already popped, so the end tag gets the indent its start tag had. For a
    // package in a model, open_ holds just the model both times, which gives 4 blanks.
    indent();
    xml_ += "</";
    xml_ += tag.name;
    xml_ += ">\n";
    lines_.push_back({0, tag.line});
  }
  void sections(const std::string& side, std::size_t begin, std::size_t end, int firstLine) override {
    int at = firstLine;
    for (std::size_t from = begin; from < end;) {
      std::size_t stop = side.find('\n', from);
      // The next line end may lie beyond the end tag or be missing, and the piece must not run
      // past the range.
      if (stop == std::string::npos || stop > end) stop = end;
      line(side.substr(from, stop - from), {1, at++});
      from = stop + 1;
    }
  }
  // A pending start tag is not completed here, so every element must have been ended before.
  void finish() override { line("</models>", {}); }

 private:
  // The name is kept as a pointer, not copied; open() is given string literals, which stay.
  struct Tag {
    const char* name;
    int line;
    bool mayBeEmpty;  // written as <name .../> when nothing is in it
  };

  static std::string attr(std::string_view value) { return xmltext::escapeAttribute(value, '"'); }
  // For whole lines only. Called while a start tag is pending, it would put its text inside that
  // tag.
  void line(const std::string& text, Place place) {
    xml_ += text;
    xml_ += '\n';
    lines_.push_back(place);
  }
  // Two blanks for each open element and two more for the models element, which is not on open_.
  void indent() { xml_.append(2 * (open_.size() + 1), ' '); }
  void finishStartTag() {
    if (!pending_) return;
    xml_ += ">\n";
    pending_ = false;
  }
  // The order matters: the parent's start tag must be completed before the child begins, and the
  // indent is taken before the push so that it counts only the elements around this one. The
  // line's entry is pushed now, although its line end is written later by finishStartTag() or
  // end().
  void open(const char* name, bool mayBeEmpty, int at) {
    finishStartTag();
    indent();
    xml_ += '<';
    xml_ += name;
    open_.push_back({name, at, mayBeEmpty});
    pending_ = true;
    lines_.push_back({0, at});
  }
  void named(const char* tag, bool mayBeEmpty, const char* name, const char* id, const char* stereotype,
             int at) {
    open(tag, mayBeEmpty, at);
    attribute("name", name);
    if (*stereotype) attribute("stereotype", stereotype);
    if (id) attribute("id", id);
  }
  void attribute(const char* name, std::string_view value) {
    xml_ += ' ';
    xml_ += name;
    xml_ += "=\"";
    xml_ += attr(value);
    xml_ += '"';
  }

  std::string& xml_;
  // Must get one entry for each line end put into xml_; otherwise the places of the lines after it
  // are off by one.
  std::vector<Place>& lines_;
  std::vector<Tag> open_;
  bool pending_ = false;  // the start tag of the last element opened is not ended yet
  containers::Arena texts_;
};

// The model document itself, built by the model document's own loader: the Umbrello file's
// lines are its lines, the side file's line L its line L + lineShift.
class BuildOutput final : public DocumentOutput {
 public:
  explicit BuildOutput(modeldoc::DocumentBuilder& builder) : b_(builder) {}
  void setLineShift(int lineShift) { lineShift_ = lineShift; }

  const char* keep(std::string_view text) override { return b_.keep(text); }
  void start(const char* encoding) override { b_.setEncoding(encoding, 0); }
  void beginModel(const modeldoc::DocumentBuilder::Model& model, int at) override {
    b_.beginModel(model, at);
  }
  void beginPackage(const char* name, const char* id, const char* stereotype, int at) override {
    b_.beginPackage(name, id, stereotype, at);
  }
  void beginClassifier(bool component, const char* name, const char* id, const char* stereotype,
                       int at) override {
    b_.beginClassifier(component, name, id, stereotype, at);
  }
  void beginAttribute(const char* name, const char* id, const char* stereotype, const char* type,
                      int at) override {
    b_.beginAttribute(name, id, stereotype, type, at);
  }
  void beginOperation(const char* name, const char* id, const char* stereotype, int at) override {
    b_.beginOperation(name, id, stereotype, at);
  }
  void beginParameter(const char* name, const char* id, const char* type, bool isReturn, int at) override {
    // The builder's parameter order is not this interface's: it takes one more text between id and
    // type, which the reader has nothing for.
    b_.beginParameter(isReturn ? "" : name, id, "", type, isReturn, at);
  }
  void beginDependency(const char* supplier, const char* id, const char* stereotype, int at) override {
    b_.beginDependency(supplier, id, stereotype, at);
  }
  void beginResidence(const char* resident, int at) override { b_.beginResidence(resident, at); }
  void beginAssociation(const char* name, const char* id, const char* stereotype, const char* orientationRole,
                        const char* orientationClassB, int at) override {
    b_.beginAssociation(name, id, stereotype, orientationRole, "", orientationClassB, at);
  }
  void beginEnd(const char* name, const char* supplier, const char* id, const char* multiplicity,
                bool navigable, int at) override {
    // Here id comes before supplier, the reverse of this interface. They are both const char*, so
    // a swapped pair would still compile.
    b_.beginEnd(name, id, "", supplier, nullptr, multiplicity, navigable, at);
  }
  void property(const char* set, const char* name, const char* value, int at) override {
    b_.property(set, name, value, at);
  }
  void end() override { b_.end(); }
  // The builder is handed the whole side text, so the range and the first line go unused; the
  // shift alone gives the places.
  void sections(const std::string& side, std::size_t, std::size_t, int) override {
    b_.sections(side, lineShift_);
  }
  // Nothing to do here, because load() calls the builder's own finish() to get the document.
  void finish() override {}

 private:
  modeldoc::DocumentBuilder& b_;
  int lineShift_ = 0;
};

// The document built, and its text too (--print-model).
class BothOutputs final : public DocumentOutput {
 public:
  // The order counts: keep() asks only the first output, and in the calls below the first gets
  // each element before the second. If it throws, the text does not get that element.
  BothOutputs(DocumentOutput& built, DocumentOutput& text) : a_(built), b_(text) {}

  // The built document's copy stays longer than the text needs it.
  const char* keep(std::string_view text) override { return a_.keep(text); }
  void start(const char* encoding) override {
    a_.start(encoding);
    b_.start(encoding);
  }
  void beginModel(const modeldoc::DocumentBuilder::Model& model, int at) override {
    a_.beginModel(model, at);
    b_.beginModel(model, at);
  }
  void beginPackage(const char* name, const char* id, const char* stereotype, int at) override {
    a_.beginPackage(name, id, stereotype, at);
    b_.beginPackage(name, id, stereotype, at);
  }
  void beginClassifier(bool component, const char* name, const char* id, const char* stereotype,
                       int at) override {
    a_.beginClassifier(component, name, id, stereotype, at);
    b_.beginClassifier(component, name, id, stereotype, at);
  }
  void beginAttribute(const char* name, const char* id, const char* stereotype, const char* type,
                      int at) override {
    a_.beginAttribute(name, id, stereotype, type, at);
    b_.beginAttribute(name, id, stereotype, type, at);
  }
  void beginOperation(const char* name, const char* id, const char* stereotype, int at) override {
    a_.beginOperation(name, id, stereotype, at);
    b_.beginOperation(name, id, stereotype, at);
  }
  void beginParameter(const char* name, const char* id, const char* type, bool isReturn, int at) override {
    a_.beginParameter(name, id, type, isReturn, at);
    b_.beginParameter(name, id, type, isReturn, at);
  }
  void beginDependency(const char* supplier, const char* id, const char* stereotype, int at) override {
    a_.beginDependency(supplier, id, stereotype, at);
    b_.beginDependency(supplier, id, stereotype, at);
  }
  void beginResidence(const char* resident, int at) override {
    a_.beginResidence(resident, at);
    b_.beginResidence(resident, at);
  }
  void beginAssociation(const char* name, const char* id, const char* stereotype, const char* orientationRole,
                        const char* orientationClassB, int at) override {
    a_.beginAssociation(name, id, stereotype, orientationRole, orientationClassB, at);
    b_.beginAssociation(name, id, stereotype, orientationRole, orientationClassB, at);
  }
  void beginEnd(const char* name, const char* supplier, const char* id, const char* multiplicity,
                bool navigable, int at) override {
    a_.beginEnd(name, supplier, id, multiplicity, navigable, at);
    b_.beginEnd(name, supplier, id, multiplicity, navigable, at);
  }
  void property(const char* set, const char* name, const char* value, int at) override {
    a_.property(set, name, value, at);
    b_.property(set, name, value, at);
  }
  void end() override {
    a_.end();
    b_.end();
  }
  void sections(const std::string& side, std::size_t begin, std::size_t end, int firstLine) override {
    a_.sections(side, begin, end, firstLine);
    b_.sections(side, begin, end, firstLine);
  }
  void finish() override {
    a_.finish();
    b_.finish();
  }

 private:
  DocumentOutput& a_;
  DocumentOutput& b_;
};

}  // namespace umbrello
