/*
 * Builds an XmlElement tree from a whole document with expat. ParseXml registers the handlers
 * below on one parser, with a ParseState as user data. StartElement appends each element under the
 * innermost open one, CharacterData adds text to that element, and EndElement closes it, so the
 * open stack follows the nesting. An entity declaration stops the parse, and a Windows-1252
 * declaration is served by a byte table built when expat asks for it.
 */
#include "exchange/triple_s/xml_tree.h"

#include <expat.h>

#include <memory>

#include "platform/text/code_page.h"
#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

struct ParseState {
    XML_Parser parser = nullptr;
    // The path from the root to the current element. Only the innermost element's list
    // of children grows, so the pointers to the elements around it stay valid.
    std::vector<XmlElement*> open;
    std::optional<XmlElement> root;
    // Set only by EntityDeclaration; when it is set, it replaces expat's own error text.
    std::string refusal;
};

void StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<ParseState*>(data);
    XmlElement element;
    element.name = name;
    // expat passes the attributes as alternating name and value pointers, ending in nullptr.
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        element.attributes[attributes[i]] = attributes[i + 1];
    }
    // The first element becomes the root; expat rejects a second top-level element as not
    // well-formed.
    if (state->open.empty()) {
        state->root = std::move(element);
        state->open.push_back(&*state->root);
        return;
    }
    XmlElement& parent = *state->open.back();
    // A <br> puts a line break into its parent's text at the point where it appears, since text is
    // gathered in order around the children.
    if (element.name == "br") parent.text += '\n';
    parent.children.push_back(std::move(element));
    state->open.push_back(&parent.children.back());
}

void EndElement(void* data, const XML_Char* /*name*/) {
    static_cast<ParseState*>(data)->open.pop_back();
}

// Text on both sides of a child goes into one string, so "a<b/>c" gives the outer element the text
// "ac".
void CharacterData(void* data, const XML_Char* text, int length) {
    auto* state = static_cast<ParseState*>(data);
    if (!state->open.empty())
        state->open.back()->text.append(text, static_cast<std::size_t>(length));
}

void EntityDeclaration(void* data, const XML_Char* /*name*/, int /*parameter*/,
                       const XML_Char* /*value*/, int /*length*/, const XML_Char* /*base*/,
                       const XML_Char* /*system*/, const XML_Char* /*public_id*/,
                       const XML_Char* /*notation*/) {
    auto* state = static_cast<ParseState*>(data);
    state->refusal = "entity declarations are not accepted";
    // XML_FALSE makes the stop final, so XML_Parse returns an error and ParseXml reports the
    // refusal text.
    XML_StopParser(state->parser, XML_FALSE);
}

// Windows-1252, which expat does not know by itself.
int UnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
    std::string wanted = AsciiUpper(name);
    // Any other unknown encoding name makes expat fail the parse.
    if (wanted != "WINDOWS-1252" && wanted != "CP1252") return XML_STATUS_ERROR;
    // Maps each single byte to the code point that Windows1252ToUtf8 gives it; with convert left
    // null, expat reads the map alone.
    for (int byte = 0; byte < 256; ++byte) {
        std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(byte)));
        std::size_t position = 0;
        char32_t code = 0;
        (void)DecodeUtf8(utf8, position, code);
        info->map[byte] = static_cast<int>(code);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

// Returns the first child with that name, or nullptr; the pointer lasts only while the tree is not
// changed.
const XmlElement* XmlElement::Child(std::string_view child_name) const {
    for (const XmlElement& child : children) {
        if (child.name == child_name) return &child;
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view child_name) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children) {
        if (child.name == child_name) found.push_back(&child);
    }
    return found;
}

std::string XmlElement::Attribute(std::string_view attribute) const {
    auto found = attributes.find(std::string(attribute));
    return found == attributes.end() ? std::string() : found->second;
}

std::optional<XmlElement> ParseXml(std::string_view bytes, std::string* error) {
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                        XML_ParserFree);
    ParseState state;
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), StartElement, EndElement);
    XML_SetCharacterDataHandler(parser.get(), CharacterData);
    XML_SetEntityDeclHandler(parser.get(), EntityDeclaration);
    XML_SetUnknownEncodingHandler(parser.get(), UnknownEncoding, nullptr);
    // Parameter entities, and with them external DTD subsets, are never loaded.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // The whole buffer goes in one call marked final, so the result is either a complete tree or a
    // failed parse.
    XML_Status status =
        XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    // A parse that succeeds without any element is treated as a failure too.
    if (status != XML_STATUS_OK || !state.root) {
        if (error != nullptr) {
            std::string reason = !state.refusal.empty()
                                     ? state.refusal
                                     : XML_ErrorString(XML_GetErrorCode(parser.get()));
            *error = "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                     (reason.empty() ? std::string("not an XML document") : reason);
        }
        return std::nullopt;
    }
    return std::move(state.root);
}

}  // namespace vorlant
