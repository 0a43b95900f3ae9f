#include "tools/svg/SvgInline.h"

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include <pugixml.hpp>  // reading and writing the SVG documents

namespace zl {

namespace {

// "_shared/NAME.svg#id", as it appears in an attribute value.
const std::regex& sharedReference() {
    static const std::regex pattern(R"(_shared/([A-Za-z0-9_.\-/]+\.svg)#([A-Za-z0-9_.\-]+))");
    return pattern;
}

// Every element id of a document.
void collectIds(const pugi::xml_node& node, std::set<std::string>& ids) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (pugi::xml_attribute id = child.attribute("id")) ids.insert(id.value());
        collectIds(child, ids);
    }
}

// Rewrites the shared references of every attribute below `node`, noting the files they name.
void rewriteReferences(pugi::xml_node node, std::map<std::string, std::set<std::string>>& wanted) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        for (pugi::xml_attribute a : child.attributes()) {
            const std::string value = a.value();
            std::string rewritten;
            auto last = value.cbegin();
            for (std::sregex_iterator it(value.begin(), value.end(), sharedReference()), end; it != end; ++it) {
                rewritten.append(last, value.cbegin() + it->position());
                rewritten += "#" + (*it)[2].str();
                wanted[(*it)[1].str()].insert((*it)[2].str());
                last = value.cbegin() + it->position() + it->length();
            }
            if (last != value.cbegin()) {
                rewritten.append(last, value.cend());
                a.set_value(rewritten.c_str());
            }
        }
        rewriteReferences(child, wanted);
    }
}

}  // namespace

bool inlineSharedParts(const std::string& svg, const std::string& sharedRoot, std::string& out, std::string& error) {
    pugi::xml_document picture;
    if (pugi::xml_parse_result parsed = picture.load_string(svg.c_str()); !parsed) {
        error = std::string("the picture does not parse: ") + parsed.description();
        return false;
    }
    pugi::xml_node root = picture.document_element();
    std::map<std::string, std::set<std::string>> wanted;   // shared file -> ids named
    std::map<std::string, std::set<std::string>> defined;  // shared file copied in -> its ids
    rewriteReferences(picture, wanted);

    // Parts may name parts of other shared files: copy files in until nothing new is named.
    pugi::xml_node defs;
    while (true) {
        auto next = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return !defined.count(w.first); });
        if (next == wanted.end()) break;
        const std::string file = next->first;
        pugi::xml_document shared;
        if (pugi::xml_parse_result parsed = shared.load_file((sharedRoot + "/_shared/" + file).c_str()); !parsed) {
            error = "_shared/" + file + ": " + parsed.description();
            return false;
        }
        collectIds(shared, defined[file]);
        if (!defs) defs = root.prepend_child("defs");
        // The copies sit in a holder first, so that only they are rewritten.
        pugi::xml_node holder = defs.append_child("g");
        for (pugi::xml_node d : shared.document_element().children("defs"))
            for (pugi::xml_node part : d.children()) holder.append_copy(part);
        rewriteReferences(holder, wanted);
        while (pugi::xml_node part = holder.first_child()) defs.insert_move_before(part, holder);
        defs.remove_child(holder);
    }
    for (const auto& [file, ids] : wanted) {
        for (const std::string& id : ids) {
            if (!defined[file].count(id)) {
                error = "_shared/" + file + " defines no \"" + id + "\"";
                return false;
            }
        }
    }
    std::ostringstream text;
    picture.save(text, "  ");
    out = text.str();
    return true;
}

}  // namespace zl
