/*
 * Checks particle lists, frame atlases, loading lists and localization files. Each entry point
 * gathers its files through the context, reads them as dictionaries and passes the content to the
 * helpers above, which report against the file and the key at fault. Pictures are looked for in
 * the pack and then decoded, so a file that exists but cannot be read is found too. The atlas
 * check also runs the game's shared stores and afterwards removes what it loaded, so that one
 * atlas does not stay behind for the next.
 */
#include "tools/lint/ResourceLint.h"

#include <filesystem>
#include <string>

#include "app/SkuType.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Inflate.h"
#include "platform/render/ParticleEmitter.h"
#include "tools/lint/LintContext.h"
#include "tools/lint/ValueKinds.h"

namespace zl {

namespace {

constexpr char kPayloads[] = "dlc/payloads";

// The numbers of a particle list, as the emitter reads them.
void lintParticleNumbers(LintContext& context, const std::string& file, const Dictionary& list) {
    using K = ValueKind;
    // Compares the kinds of the values only; the two values with a limited range are tested after
    // it.
    lintValueKinds(context, file, "", list,
                   {{"maxParticles", K::Integer}, {"emitterType", K::Integer}, {"angle", K::Number},
                    {"angleVariance", K::Number}, {"duration", K::Number}, {"blendFuncSource", K::Integer},
                    {"blendFuncDestination", K::Integer}, {"startColorRed", K::Number}, {"startColorGreen", K::Number},
                    {"startColorBlue", K::Number}, {"startColorAlpha", K::Number}, {"finishColorRed", K::Number},
                    {"finishColorGreen", K::Number}, {"finishColorBlue", K::Number}, {"finishColorAlpha", K::Number},
                    {"startParticleSize", K::Number}, {"startParticleSizeVariance", K::Number},
                    {"finishParticleSize", K::Number}, {"finishParticleSizeVariance", K::Number},
                    {"sourcePositionx", K::Number}, {"sourcePositiony", K::Number},
                    {"sourcePositionVariancex", K::Number}, {"sourcePositionVariancey", K::Number},
                    {"rotationStart", K::Number}, {"rotationEnd", K::Number}, {"gravityx", K::Number},
                    {"gravityy", K::Number}, {"speed", K::Number}, {"speedVariance", K::Number},
                    {"radialAcceleration", K::Number}, {"tangentialAcceleration", K::Number},
                    {"maxRadius", K::Number}, {"minRadius", K::Number}, {"rotatePerSecond", K::Number},
                    {"particleLifespan", K::Number}, {"particleLifespanVariance", K::Number},
                    {"textureFileName", K::Text}, {"textureImageData", K::Text}, {"startColorVarianceRed", K::Number},
                    {"startColorVarianceGreen", K::Number}, {"startColorVarianceBlue", K::Number},
                    {"startColorVarianceAlpha", K::Number}, {"finishColorVarianceRed", K::Number},
                    {"finishColorVarianceGreen", K::Number}, {"finishColorVarianceBlue", K::Number},
                    {"finishColorVarianceAlpha", K::Number}, {"rotationStartVariance", K::Number},
                    {"rotationEndVariance", K::Number}, {"radialAccelVariance", K::Number},
                    {"tangentialAccelVariance", K::Number}, {"maxRadiusVariance", K::Number},
                    {"minRadiusVariance", K::Number}, {"rotatePerSecondVariance", K::Number},
                    {"rotationIsDir", K::Bool}});
    // The upper limit is inclusive: a list asking for exactly kMaxTotalParticles passes, and one
    // more is reported.
    const int count = list.valueForKey("maxParticles")->intValue();
    if (count <= 0)
        context.add(file, "maxParticles", "no particles: maxParticles must be above 0");
    else if (count > ParticleEmitter::kMaxTotalParticles)
        context.add(file, "maxParticles", std::to_string(count) + " is more than the " +
                                              std::to_string(ParticleEmitter::kMaxTotalParticles) + " an emitter holds");
    const int type = list.valueForKey("emitterType")->intValue();
    if (type != 0 && type != 1) context.add(file, "emitterType", "neither gravity (0) nor radius (1)");
}

// The list's texture: a picture beside it or found by the search, or an atlas frame, else the
// embedded picture data. Pictures are decoded as the emitter decodes them.
void lintParticleTexture(LintContext& context, const std::string& file, const Dictionary& list) {
    const std::string& name = list.valueForKey("textureFileName")->text();
    std::error_code ignored;
    // For an empty name this is only the directory, which is why it is used inside the name test
    // alone.
    const std::filesystem::path beside = std::filesystem::path(file).parent_path() / name;
    if (!name.empty()) {
        // A picture beside the list wins over one of the same name found by the search.
        const std::string picture = std::filesystem::is_regular_file(beside, ignored) ? beside.generic_string() : context.resolve(name);
        if (!picture.empty()) {
            // A picture that was found settles the matter, even if it turns out to be broken: the
            // embedded data is then not looked at.
            context.checkPicture(picture);
            return;
        }
        // An atlas frame of that name is enough; its picture is checked with the atlas.
        if (context.hasFrame(name)) return;
    }
    const std::string& packed = list.valueForKey("textureImageData")->text();
    // Reached when the name is empty or leads nowhere. Without embedded data an unresolved name is
    // reported, while a list with neither name nor data gets no problem here. With embedded data
    // the data decides, and the unresolved name goes unreported.
    if (packed.empty()) {
        if (!name.empty()) context.add(file, "textureFileName", "no frame or picture " + zl::quoted(name));
        return;
    }
    // The data is unpacked in three steps: Base64 text to compressed bytes, those to picture
    // bytes, and those to a decoded picture. Each step needs the result of the one before, so the
    // first failure is reported and ends the check.
    auto compressed = decodeBase64(packed);
    if (!compressed) {
        context.add(file, "textureImageData", "not Base64");
        return;
    }
    // Set by inflateBytes when the output passes the limit, which separates data that is too big
    // from data that is damaged; both come back as no image.
    bool tooLarge = false;
    auto image = inflateBytes(compressed->data(), compressed->size(), 0, ParticleEmitter::kMaxTextureImageBytes, &tooLarge);
    if (!image) {
        context.add(file, "textureImageData",
                    tooLarge ? "inflates past " + std::to_string(ParticleEmitter::kMaxTextureImageBytes) + " bytes"
                             : std::string("does not inflate"));
        return;
    }
    // The store takes the bytes as a string; the range constructor keeps zero bytes, which picture
    // data may contain.
    const std::string bytes(image->begin(), image->end());
    std::string problem;
    if (!TextureStore::shared().decodes(file, problem, &bytes))
        context.add(file, "textureImageData", "not a picture the game can read (" + problem + ")");
}

// The frames of one atlas, and its picture.
void lintAtlas(LintContext& context, const std::string& file, Dictionary& atlas) {
    Dictionary* frames = atlas.dictionaryForKey("frames");
    // Without frames the check ends here, so the atlas's picture is not looked at either.
    if (!frames) {
        context.add(file, "frames", "an atlas needs a dictionary of frames");
        return;
    }
    for (const auto& [name, value] : *frames) {
        const std::string key = lintKey("frames", name);
        auto* frame = dynamic_cast<Dictionary*>(value.get());
        if (!frame) {
            context.add(file, key, "a frame must be a dictionary");
            continue;
        }
        lintValueKinds(context, file, key, *frame,
                       {{"rotated", ValueKind::Bool}, {"textureRotated", ValueKind::Bool}, {"aliases", ValueKind::Array}});
        // An atlas may use either key for the rectangle. When a frame has both, "frame" is used;
        // when it has neither, the problem is reported under "textureRect".
        const char* rectKey = frame->containsKey("frame") ? "frame" : "textureRect";
        const Size size = QLBGUI_Shared::getScaledSizeFromRectString(frame->valueForKey(rectKey)->text());
        // Both sides must be above zero, so a rectangle 0 wide and 10 high is reported.
        if (!(size.width > 0 && size.height > 0)) context.add(file, lintKey(key, rectKey), "no rectangle with a size");
    }
    lintValueKinds(context, file, "", atlas, {{"metadata", ValueKind::Dictionary}});
    Dictionary* metadata = atlas.dictionaryForKey("metadata");
    if (metadata)
        lintValueKinds(context, file, "metadata", *metadata,
                       {{"format", ValueKind::Integer}, {"textureFileName", ValueKind::Text}, {"realTextureFileName", ValueKind::Text}});
    // The picture the atlas store loads: "textureFileName", else "realTextureFileName", else the
    // atlas's own name with ".png".
    std::string picture = metadata ? metadata->valueForKey("textureFileName")->text() : std::string();
    if (picture.empty() && metadata) picture = metadata->valueForKey("realTextureFileName")->text();
    if (picture.empty()) picture = std::filesystem::path(file).stem().string() + ".png";
    std::error_code ignored;
    const std::filesystem::path beside = std::filesystem::path(file).parent_path() / picture;
    // The atlas's own directory comes first, then the search through the pack.
    const std::string found = std::filesystem::is_regular_file(beside, ignored) ? beside.generic_string() : context.resolve(picture);
    if (found.empty()) {
        context.add(file, "metadata.textureFileName", "no picture " + zl::quoted(picture));
        return;
    }
    // A picture that fails is not passed on to the atlas reader, which would only fail over it
    // again.
    if (!context.checkPicture(found)) return;
    // Then the game's own atlas reader over it (formats, offsets, sizes), which is let go after.
    FrameAtlasStore& store = FrameAtlasStore::shared();
    // An atlas that is already in the shared store belongs to someone else. Reading it here would
    // end in the removal below and take it away from them.
    if (store.hasAtlasFile(file)) return;
    context.readWithGameReader(file, [&] { store.addSpriteFramesWithFile(file); });
    // Undoes the read above: first the frames, then the texture, which is removed under the path
    // of the picture found. Skipping either would leave each checked atlas in the shared stores
    // until the run ends.
    store.removeSpriteFramesFromFile(file);
    TextureStore::shared().removeTextureForKey(found);
}

bool isPictureName(const std::string& name) {
    const std::string extension = std::filesystem::path(name).extension().string();
    // The comparison is case-sensitive, so "a.PNG" is not taken for a picture; a listed file of
    // that name is only checked for being there.
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Every text below `value` names a file of the pack (the loading lists name pictures by path).
void lintListedFiles(LintContext& context, const std::string& file, const std::string& key, const Ref* value) {
    // Texts are the leaves of the walk; arrays and dictionaries are followed downwards with the
    // key growing at each level, so a problem names the exact entry. A value of another kind is
    // passed over.
    if (auto* text = dynamic_cast<const String*>(value)) {
        const std::string& name = text->text();
        // Switches stand in the same lists as file names, so these two words are not looked up as
        // files.
        const bool flag = name == "true" || name == "false";
        if (flag) return;
        // The name is tried as a path from the pack's root before the general search, because the
        // lists name pictures by path.
        std::string found = context.fileAtRoot(name);
        if (found.empty()) found = context.resolve(name);
        if (found.empty()) context.add(file, key, "no file " + zl::quoted(name));
        else if (isPictureName(found)) context.checkPicture(found);
    } else if (auto* array = dynamic_cast<const Array*>(value)) {
        for (size_t i = 0; i < array->count(); ++i) lintListedFiles(context, file, lintIndex(key, i), array->objectAtIndex(i));
    } else if (auto* dictionary = dynamic_cast<const Dictionary*>(value)) {
        for (const auto& [name, item] : *dictionary) lintListedFiles(context, file, lintKey(key, name), item.get());
    }
}

}  // namespace

void lintParticleLists(LintContext& context) {
    // Two sources feed one list: the particle payload itself and the "particles" directory of each
    // theme payload. Both then go through the same checks.
    std::vector<std::string> files =
        context.filesBelow(std::string(kPayloads) + "/com.fernwick.zorblift2." + payloadDirectoryName(SkuType::Particles), ".plist");
    for (const std::string& payload : context.directoriesIn(kPayloads)) {
        // Any payload whose name contains ".theme." counts as a theme.
        if (payload.find(".theme.") == std::string::npos) continue;
        for (const std::string& file : context.filesBelow(std::string(kPayloads) + "/" + payload + "/particles", ".plist"))
            files.push_back(file);
    }
    for (const std::string& file : files) {
        Dictionary* list = context.readDictionary(file);
        if (!list) continue;
        lintParticleNumbers(context, file, *list);
        lintParticleTexture(context, file, *list);
    }
}

void lintAtlases(LintContext& context) {
    for (const std::string& file : context.filesBelow(kPayloads, ".plist")) {
        Dictionary* atlas = context.readDictionary(file, false);  // its own check reports a file that does not read
        // Either key marks an atlas. A file with "metadata" but no "frames" is let through on
        // purpose, so that lintAtlas can report the missing frames; other property lists are
        // skipped.
        if (atlas && (atlas->containsKey("frames") || atlas->containsKey("metadata"))) lintAtlas(context, file, *atlas);
    }
}

void lintLoadingLists(LintContext& context) {
    for (const std::string& file : context.filesBelow(std::string(kPayloads) + "/com.fernwick.zorblift2.preload", ".plist")) {
        Dictionary* list = context.readDictionary(file);
        if (!list) continue;
        const std::string name = std::filesystem::path(file).filename().string();
        // rfind with position 0 tests the beginning only: "to-game.plist" is a scene's list,
        // "goto-game.plist" is not.
        if (name.rfind("to-", 0) == 0) {
            // A loading scene's list: the pictures to load, by path, and a few switches.
            lintValueKinds(context, file, "", *list,
                           {{"texture", ValueKind::Array}, {"com.fernwick.zorblift2.theme.megamode", ValueKind::Array},
                            {"loadRandomTheme", ValueKind::Dictionary}});
            // Walks every entry, including keys that the table of kinds above does not mention.
            for (const auto& [key, value] : *list) lintListedFiles(context, file, key, value.get());
            // "loadCharacter" loads the chosen character's picture: any character may be chosen.
            if (list->containsKey("loadCharacter"))
                for (const std::string& payload : context.directoriesIn(kPayloads))
                    if (payload.find(".char.") != std::string::npos)
                        context.checkPicture(context.fileAtRoot(std::string(kPayloads) + "/" + payload + "/character.png"));
            // A scene's list ends here; the "particle" array is looked for in the other files
            // only.
            continue;
        }
        // The start-up list of particle systems prepared ahead: a list name and a count each.
        Array* particles = list->arrayForKey("particle");
        // A file without a "particle" array gives a null pointer and is accepted.
        for (size_t i = 0; particles && i < particles->count(); ++i) {
            const std::string key = lintIndex("particle", i);
            auto* entry = particles->objectAtIndexAs<Dictionary>(i);
            if (!entry) {
                context.add(file, key, "an entry must be a dictionary");
                continue;
            }
            lintValueKinds(context, file, key, *entry, {{"particle", ValueKind::Text}, {"count", ValueKind::Integer}});
            const std::string particle = entry->valueForKey("particle")->text();
            // Asks only whether the file is there; what a particle list contains is checked by
            // lintParticleLists.
            if (!context.hasParticleFile(particle))
                context.add(file, lintKey(key, "particle"), "no particle file " + zl::quoted(particle));
        }
    }
}

void lintLocalization(LintContext& context) {
    for (const std::string& file : context.filesBelow("dlc/Localization", ".plist")) {
        Dictionary* strings = context.readDictionary(file);
        if (!strings) continue;
        // One level is enough: a nested dictionary is itself reported as not being a text.
        for (const auto& [key, value] : *strings)
            if (!dynamic_cast<const String*>(value.get())) context.add(file, key, "a caption must be a text");
    }
}

}  // namespace zl
