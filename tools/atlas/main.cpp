// zl-atlas: packs rendered pictures into one atlas picture and its property list.
//
//   zl-atlas --name NAME --root DIR --out DIR [--options FILE] [--list FILE]
//            [--no-trim] [--no-rotate] [--padding N] [--max-size N] [PICTURE ...]
//
// Frame names are the pictures' paths below --root ("player/idle-1.png"). The pictures come
// from the command line and from --list (one path a line). --options names a file of the same
// switches without their dashes ("no-trim no-rotate"), kept beside an atlas's sources. Writes
// OUT/NAME.png and OUT/NAME.plist; on failure prints one line and exits 1, leaving neither.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/atlas/AtlasPacker.h"
#include "tools/atlas/AtlasPlist.h"

namespace {

namespace fs = std::filesystem;

struct Command {
    std::string name, root, out;
    std::vector<std::string> pictures;
    zl::AtlasOptions options;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "zl-atlas: %s\n", message.c_str());
    return 1;
}

bool readWords(const std::string& path, std::vector<std::string>& words, bool wholeLines) {
    std::ifstream in(path);
    if (!in) return false;
    std::string item;
    while (wholeLines ? bool(std::getline(in, item)) : bool(in >> item))
        if (!item.empty()) words.push_back(item);
    return true;
}

// Reads one switch at args[i] (advancing i past its value); false with `error` when unknown.
bool readSwitch(const std::vector<std::string>& args, size_t& i, Command& c, std::string& error) {
    const std::string& a = args[i];
    const auto value = [&](std::string& into) {
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        into = args[++i];
        return true;
    };
    const auto whole = [&](int& into) {
        std::string text;
        if (!value(text)) return false;
        try {
            into = std::stoi(text);
        } catch (...) {
            error = a + " needs a whole number, not " + text;
            return false;
        }
        return true;
    };
    if (a == "no-trim") c.options.trim = false;
    else if (a == "no-rotate") c.options.allowRotation = false;
    else if (a == "padding") return whole(c.options.padding);
    else if (a == "max-size") return whole(c.options.maxSize);
    else if (a == "name") return value(c.name);
    else if (a == "root") return value(c.root);
    else if (a == "out") return value(c.out);
    else if (a == "list" || a == "options") {
        std::string file;
        if (!value(file)) return false;
        std::vector<std::string> words;
        if (!readWords(file, words, a == "list")) {
            error = "cannot read " + file;
            return false;
        }
        if (a == "list") {
            c.pictures.insert(c.pictures.end(), words.begin(), words.end());
            return true;
        }
        for (size_t j = 0; j < words.size(); ++j)
            if (!readSwitch(words, j, c, error)) return false;
    } else {
        error = "unknown switch " + a;
        return false;
    }
    return true;
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    Command c;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            c.pictures.push_back(args[i]);
            continue;
        }
        std::vector<std::string> one = {args[i].substr(2)};
        if (i + 1 < args.size()) one.push_back(args[i + 1]);
        size_t j = 0;
        std::string error;
        if (!readSwitch(one, j, c, error)) return fail(error);
        i += j;
    }
    if (c.name.empty() || c.root.empty() || c.out.empty()) return fail("--name, --root and --out are needed");

    std::vector<zl::AtlasSource> sources;
    for (const std::string& picture : c.pictures) {
        zl::AtlasSource s;
        s.name = fs::path(picture).lexically_relative(c.root).generic_string();
        if (s.name.empty() || s.name.rfind("..", 0) == 0) return fail(picture + " is not below " + c.root);
        std::string error;
        if (!zl::AtlasImage::read(picture, s.image, error)) return fail("atlas " + c.name + ": " + error);
        sources.push_back(std::move(s));
    }

    zl::AtlasLayout layout;
    std::string error;
    if (!zl::packAtlas(c.name, sources, c.options, layout, error)) return fail(error);

    // Written beside the targets and renamed over them, so that a failure leaves no half file.
    const fs::path out(c.out);
    std::error_code ec;
    fs::create_directories(out, ec);
    const fs::path png = out / (c.name + ".png"), plist = out / (c.name + ".plist");
    const fs::path pngTemp = out / (c.name + ".png.part"), plistTemp = out / (c.name + ".plist.part");
    if (!zl::composeAtlas(sources, layout).writePng(pngTemp.string(), error)) return fail(error);
    if (!writeFile(plistTemp, zl::atlasPropertyList(layout, png.filename().string())))
        return fail("cannot write " + plistTemp.string());
    fs::rename(pngTemp, png, ec);
    if (!ec) fs::rename(plistTemp, plist, ec);
    if (ec) return fail("cannot write " + plist.string() + ": " + ec.message());
    std::printf("atlas %s: %zu frames in %d x %d pixels\n", c.name.c_str(), layout.frames.size(), layout.width, layout.height);
    return 0;
}
