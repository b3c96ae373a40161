/*
 * Walks the XML node by node, filling one record at a time and handing it to the callback when its
 * element ends, so the list is not held in memory. The byte source feeds the reader through a
 * callback, and parse errors gather on the side until the walk is over. Text helpers move the same
 * reader forward, so the main loop resumes after whatever they consumed. Records passed on before
 * a fault stay passed on, even though an error is then returned.
 */
#include "platform/xml_machine_list.h"

#include <libxml/xmlreader.h>

#include <cstring>
#include <memory>

namespace platform {

namespace {

// Bounds what is kept of one element's text, however long that text is.
constexpr std::size_t kKeptTextBytes = 4096;

// To libxml2, -1 is a read error and 0 the end of the input, so a failed source is not taken for a
// list that ended early.
int readFrom(void* context, char* buffer, int size) {
    auto* source = static_cast<ByteSource*>(context);
    const std::size_t n = source->read(buffer, std::size_t(size));
    return source->failed() ? -1 : int(n);
}

// No file, no network: whatever the list asks to load is refused.
xmlParserInputPtr loadNothing(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// The text inside the element the reader stands on, up to its end tag. `entity` is set when an
// entity of the list's own stands in it.
std::string elementText(xmlTextReaderPtr reader, bool& entity) {
    std::string text;
    // An element like <year/> has no end tag to stop at; without this the loop would swallow the
    // elements after it.
    if (xmlTextReaderIsEmptyElement(reader)) return text;
    const int depth = xmlTextReaderDepth(reader);
    while (xmlTextReaderRead(reader) == 1) {
        const int type = xmlTextReaderNodeType(reader);
        // An end tag has the depth of its start tag, so those of nested elements, being deeper,
        // don't end the loop.
        if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader) == depth) break;
        if (type == XML_READER_TYPE_ENTITY_REFERENCE) entity = true;
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
            const xmlChar* value = xmlTextReaderConstValue(reader);
            // Past the limit text is dropped but reading goes on, so that the reader still ends on
            // the end tag. With 4000 bytes kept, a piece of 200 adds 96.
            if (value && text.size() < kKeptTextBytes)
                text.append(reinterpret_cast<const char*>(value),
                            std::min(std::strlen(reinterpret_cast<const char*>(value)), kKeptTextBytes - text.size()));
        }
    }
    return text;
}

std::string attribute(xmlTextReaderPtr reader, const char* name) {
    // The reader returns a copy that the caller must free with xmlFree, or null for a missing
    // attribute, which becomes "".
    std::unique_ptr<xmlChar, void (*)(void*)> value(xmlTextReaderGetAttribute(reader, BAD_CAST name), xmlFree);
    return value ? std::string(reinterpret_cast<const char*>(value.get())) : std::string();
}

struct ReaderErrors {
    std::string first;
};

void onError(void* arg, const char* message, xmlParserSeverities severity, xmlTextReaderLocatorPtr locator) {
    auto* errors = static_cast<ReaderErrors*>(arg);
    if (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR) return;
    // Only the first error is kept, as later ones may merely follow from it.
    if (!errors->first.empty()) return;
    std::string text = message ? message : "error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    errors->first = "line " + std::to_string(xmlTextReaderLocatorLineNumber(locator)) + ": " + text;
}

}  // namespace

std::string readMachineList(ByteSource& source, const std::function<void(const MachineInfo&)>& machine) {
    // This setting holds for the whole process, not just for this reader.
    xmlSetExternalEntityLoader(loadNothing);
    // No entity substitution, no DTD loading or validation, no network; the default limits
    // on text sizes and entity amplification stay.
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS;
    // No close callback is given: the source remains the caller's and must outlive the reader.
    std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
        xmlReaderForIO(readFrom, nullptr, &source, nullptr, nullptr, options), xmlFreeTextReader);
    if (!reader) return "the machine list cannot be read";
    ReaderErrors errors;
    xmlTextReaderSetErrorHandler(reader.get(), onError, &errors);

    bool sawRoot = false;
    std::uint64_t machines = 0;
    MachineInfo current;
    // Depth of the machine element being read, or -1 between machines.
    int machineDepth = -1;
    int r;
    bool entity = false;
    while ((r = xmlTextReaderRead(reader.get())) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        if (entity || type == XML_READER_TYPE_ENTITY_REFERENCE)
            return "the machine list uses an entity of its own, which is not expanded";
        if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader.get()) == machineDepth) {
            machine(current);
            machineDepth = -1;
            continue;
        }
        if (type != XML_READER_TYPE_ELEMENT) continue;
        const char* name = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader.get()));
        const int depth = xmlTextReaderDepth(reader.get());
        // The root may have any name; seeing one is what tells a list from empty input.
        if (depth == 0) {
            sawRoot = true;
            continue;
        }
        if (depth == 1 && (std::strcmp(name, "machine") == 0 || std::strcmp(name, "game") == 0)) {
            current = MachineInfo{};
            current.name = attribute(reader.get(), "name");
            current.cloneOf = attribute(reader.get(), "cloneof");
            current.romOf = attribute(reader.get(), "romof");
            current.bios = attribute(reader.get(), "isbios") == "yes";
            current.device = attribute(reader.get(), "isdevice") == "yes";
            current.mechanical = attribute(reader.get(), "ismechanical") == "yes";
            // A missing attribute means runnable, whereas the three flags above need an explicit
            // "yes".
            current.runnable = attribute(reader.get(), "runnable") != "no";
            ++machines;
            // <machine name="x"/> brings no end tag event, so it is handed over here.
            if (xmlTextReaderIsEmptyElement(reader.get()))
                machine(current);
            else
                machineDepth = depth;
            continue;
        }
        // Only direct children of an open machine count; a description nested deeper is passed by.
        if (depth != 2 || machineDepth < 0) continue;
        if (std::strcmp(name, "description") == 0)
            current.title = elementText(reader.get(), entity);
        else if (std::strcmp(name, "year") == 0)
            current.year = elementText(reader.get(), entity);
        else if (std::strcmp(name, "manufacturer") == 0)
            current.maker = elementText(reader.get(), entity);
        else if (std::strcmp(name, "display") == 0 && !current.vertical) {
            const std::string rotate = attribute(reader.get(), "rotate");
            current.vertical = rotate == "90" || rotate == "270";
        }
    }
    // Comes first because a failed read also reaches the parser as an error, and the source's own
    // reason says more.
    if (source.failed()) return source.error();
    // Needed when the reader stops right after the text that set the flag, before the loop could
    // check it.
    if (entity) return "the machine list uses an entity of its own, which is not expanded";
    if (r < 0 || !errors.first.empty())
        return "the machine list is not well-formed XML" + (errors.first.empty() ? std::string() : " (" + errors.first + ")");
    if (!sawRoot) return "the machine list is empty";
    (void)machines;
    return {};
}

}  // namespace platform
