/*
 * Builds the whole property list as one string, appended from top to bottom: a fixed header, a
 * dictionary per frame in the layout's order, then the metadata and the closing tags. The tags are
 * written by hand, so each opening one needs its closing one further down. Nothing is written to
 * disk here; the caller gets the text.
 */
#include "tools/atlas/AtlasPlist.h"

#include <cstdio>

namespace zl {

namespace {

// Six significant digits without trailing zeros, so 12 gives "12" and -1.5 gives "-1.5".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Frame names come from file names: escape what XML needs escaped.
std::string escaped(const std::string& text) {
    // Going character by character keeps the "&" of an added "&lt;" from being escaped again.
    // Quotes stay as they are, since the text lands between tags and not in an attribute.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Key and value go in unescaped, so a caller passes free text through escaped() first.
void entry(std::string& out, const char* indent, const std::string& key, const std::string& value) {
    out += indent;
    out += "<key>" + key + "</key>\n";
    out += indent;
    out += "<string>" + value + "</string>\n";
}

}  // namespace

std::string atlasPropertyList(const AtlasLayout& layout, const std::string& textureFileName) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const AtlasFrame& f : layout.frames) {
        const PixelRect& t = f.trimmed;
        // The offset moves the trimmed picture's centre from the untrimmed one's, y upward.
        const double offsetX = t.x + t.width / 2.0 - f.sourceWidth / 2.0;
        // Dividing by 2.0 keeps half pixels. A 100 pixel high source trimmed to y 10, height 60
        // has its kept centre at 40, so the offset is 50 - 40 = 10, upward.
        const double offsetY = f.sourceHeight / 2.0 - (t.y + t.height / 2.0);
        out += "        <key>" + escaped(f.name) + "</key>\n        <dict>\n";
        const char* in = "            ";
        // The size is the upright one even for a rotated frame, whose stored piece covers height ×
        // width in the atlas; "rotated" tells the reader to swap them.
        entry(out, in, "frame", "{{" + number(f.x) + "," + number(f.y) + "},{" + number(t.width) + "," + number(t.height) + "}}");
        entry(out, in, "offset", "{" + number(offsetX) + "," + number(offsetY) + "}");
        out += in;
        out += "<key>rotated</key>\n";
        out += in;
        out += f.rotated ? "<true/>\n" : "<false/>\n";
        entry(out, in, "sourceColorRect", "{{" + number(t.x) + "," + number(t.y) + "},{" + number(t.width) + "," + number(t.height) + "}}");
        entry(out, in, "sourceSize", "{" + number(f.sourceWidth) + "," + number(f.sourceHeight) + "}");
        out += "        </dict>\n";
    }
    out += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    out += "        <key>format</key>\n        <integer>2</integer>\n";
    entry(out, "        ", "size", "{" + number(layout.width) + "," + number(layout.height) + "}");
    entry(out, "        ", "textureFileName", escaped(textureFileName));
    out += "    </dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace zl
