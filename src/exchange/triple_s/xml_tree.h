#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// An XML document read whole into a tree: enough for metadata files, never for data.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    // The character data directly inside the element, UTF-8; a <br/> child adds "\n".
    std::string text;

    const XmlElement* Child(std::string_view child_name) const;
    std::vector<const XmlElement*> Children(std::string_view child_name) const;
    // The attribute's value, empty when it is absent.
    std::string Attribute(std::string_view attribute) const;
};

// Parses a document in any encoding it declares (UTF-8, UTF-16 with its byte-order mark,
// ISO-8859-1, US-ASCII, Windows-1252). External entities are never fetched and documents
// that declare entities are refused, so a file cannot reach other files or the network
// nor expand without bound. nullopt with `error` set (line and reason) when the text is
// not well-formed.
std::optional<XmlElement> ParseXml(std::string_view bytes, std::string* error);

}  // namespace vorlant
