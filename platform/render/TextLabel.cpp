// TextLabel: fonts, wrapping and the rendered picture of the text.
#include "platform/render/TextLabel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/Texture.h"
#include "platform/media/TextureStore.h"

namespace zl {

namespace {

std::string& fallbackFont() {
    static std::string font;
    return font;
}

// Open fonts by file and pixel size; they stay open for the process, as labels come and go.
TTF_Font* openFont(const std::string& name, int pixels) {
    // Held through pointers that live to the end of the process, like the fonts themselves.
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    static auto& reported = *new std::set<std::string>();
    // The font asked for last: the labels of a layout and its copies share one or two.
    static auto& last = *new std::pair<std::string, int>();
    static TTF_Font* lastFont = nullptr;
    if (lastFont && pixels == last.second && name == last.first) return lastFont;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported.insert("").second) log("Fonts cannot be drawn: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(name, pixels);
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        last = key;
        lastFont = it->second;
        return it->second;
    }
    FileSystem& files = FileSystem::shared();
    std::string fullPath = files.fullPathForFilename(name);
    if (!files.isFileExist(fullPath) && path::extension(name).empty()) fullPath = files.fullPathForFilename(name + ".ttf");
    // A font not found (yet: the search directories may still change) is asked of the file
    // search again, which remembers misses, rather than of the disk.
    if (!files.isFileExist(fullPath)) {
        if (reported.insert(name).second) log("Font %s could not be opened: no such file", name.c_str());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixels);
    if (!font && reported.insert(name).second) log("Font %s could not be opened: %s", name.c_str(), TTF_GetError());
    fonts[key] = font;  // a file that is no font is not opened again
    return font;
}

// The pictures of recently drawn texts, most recent first: list cells, copies of a layout and
// a layout loaded again show the same texts in the same fonts, and drawing a text costs far
// more than finding it here. Bounded, so changing texts (a score) only cycle through it.
class RenderedTexts {
public:
    static constexpr size_t kCapacity = 96;
    struct Entry {
        RefPtr<Texture> texture;
        int lineCount = 0;
    };

    static RenderedTexts& shared() {
        static RenderedTexts* cache = new RenderedTexts();  // textures may outlive the statics
        return *cache;
    }

    const Entry* find(const std::string& key) {
        auto it = byKey_.find(key);
        if (it == byKey_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);  // most recent first
        return &it->second->second;
    }

    void add(const std::string& key, Texture* texture, int lineCount) {
        if (byKey_.count(key)) return;
        order_.emplace_front(key, Entry{texture, lineCount});
        byKey_.emplace(key, order_.begin());
        if (order_.size() > kCapacity) {
            byKey_.erase(order_.back().first);
            order_.pop_back();
        }
    }

private:
    std::list<std::pair<std::string, Entry>> order_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Entry>>::iterator> byKey_;
};

// Everything the picture of a text depends on, packed as bytes (a label asks every time its
// text is set, so the key is built without printf).
std::string renderedTextKey(const TTF_Font* font, int pixels, int boxWidth, int boxHeight, TextAlignment alignment,
                            VerticalTextAlignment verticalAlignment, float scale, const std::string& text) {
    const int fields[] = {pixels, boxWidth, boxHeight, int(alignment), int(verticalAlignment)};
    std::string key;
    key.reserve(sizeof font + sizeof fields + sizeof scale + text.size());
    key.append(reinterpret_cast<const char*>(&font), sizeof font);
    key.append(reinterpret_cast<const char*>(fields), sizeof fields);
    key.append(reinterpret_cast<const char*>(&scale), sizeof scale);
    key += text;
    return key;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at "\n", then wraps each line at spaces so that it fits `maxWidth` pixels (0: no
// wrapping). A word longer than the width stands on a line of its own.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0 || textWidth(font, line) <= maxWidth) {
            lines.push_back(line);
        } else {
            std::string current;
            size_t i = 0;
            while (i <= line.size()) {
                size_t space = line.find(' ', i);
                if (space == std::string::npos) space = line.size();
                const std::string word = line.substr(i, space - i);
                const std::string candidate = current.empty() ? word : current + " " + word;
                if (!current.empty() && textWidth(font, candidate) > maxWidth) {
                    lines.push_back(current);
                    current = word;
                } else {
                    current = candidate;
                }
                i = space + 1;
            }
            lines.push_back(current);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void TextLabel::setFallbackFont(const std::string& fontFile) {
    fallbackFont() = fontFile;
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& dimensions, TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    return createAutoreleased<TextLabel>([&](TextLabel& l) {
        return l.initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment);
    });
}

bool TextLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    if (!SpriteNode::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    verticalAlignment_ = verticalAlignment;
    updateTexture();
    return true;
}

void TextLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void TextLabel::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    updateTexture();
}

void TextLabel::setFontSize(float points) {
    if (points == fontSize_) return;
    fontSize_ = points;
    updateTexture();
}

void TextLabel::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    updateTexture();
}

void TextLabel::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    updateTexture();
}

void TextLabel::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment == verticalAlignment_) return;
    verticalAlignment_ = alignment;
    updateTexture();
}

void TextLabel::updateTexture() {
    const float scale = TextureStore::shared().getContentScale();
    const int pixels = std::max(1, int(std::lround(fontSize_ * scale)));
    TTF_Font* font = openFont(fontName_, pixels);
    if (!font && !fallbackFont().empty()) font = openFont(fallbackFont(), pixels);
    lineCount_ = 0;
    if (!font || text_.empty()) {
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, 0, 0), false, dimensions_);
        return;
    }
    const int boxWidth = int(std::lround(dimensions_.width * scale));
    const int boxHeight = int(std::lround(dimensions_.height * scale));
    const std::string key =
        renderedTextKey(font, pixels, boxWidth, boxHeight, alignment_, verticalAlignment_, scale, text_);
    if (const RenderedTexts::Entry* drawn = RenderedTexts::shared().find(key)) {
        lineCount_ = drawn->lineCount;
        showTexture(drawn->texture.get());
        return;
    }
    const std::vector<std::string> lines = layoutLines(font, text_, boxWidth);
    lineCount_ = int(lines.size());
    const int lineSkip = TTF_FontLineSkip(font);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, textWidth(font, line));
    const int textHeight = lineSkip * lineCount_;
    const int w = std::max(1, boxWidth > 0 ? boxWidth : widest);
    const int h = std::max(1, boxHeight > 0 ? boxHeight : textHeight);

    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return;
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 0));
    int y = 0;
    if (boxHeight > 0 && verticalAlignment_ == VerticalTextAlignment::Center) y = (h - textHeight) / 2;
    if (boxHeight > 0 && verticalAlignment_ == VerticalTextAlignment::Bottom) y = h - textHeight;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (rendered) {
                int x = 0;
                if (alignment_ == TextAlignment::Center) x = (w - rendered->w) / 2;
                if (alignment_ == TextAlignment::Right) x = w - rendered->w;
                // Lines never overlap: copy their pixels, alpha included.
                SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y, rendered->w, rendered->h};
                SDL_BlitSurface(rendered, nullptr, picture, &at);
                SDL_FreeSurface(rendered);
            }
        }
        y += lineSkip;
    }
    Texture* texture = Texture::createWithSurface(picture, "", scale);
    if (texture) RenderedTexts::shared().add(key, texture, lineCount_);
    showTexture(texture);
}

void TextLabel::showTexture(Texture* texture) {
    setTexture(texture);
    const Size size = texture ? texture->getContentSize() : Size();
    setTextureRect(Rect({0, 0}, size), false, size);
}

}  // namespace zl
