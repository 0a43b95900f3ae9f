/*
 * Checks each object definition file below the object-definitions payload and adds what it finds
 * to the LintContext. lintDefinitions reads a file, compares it with the one its type name
 * resolves to, and then runs the separate checks on it. Two kinds of inheritance matter: "isa"
 * parents, which lintChain collects into a chain that lintNode needs, and "hasa" children, which
 * are searched for loops. Most checks look only at the keys a file holds itself, so a bad
 * inherited value is reported at the file that declares it and not again for each type built on
 * it.
 */
#include "tools/lint/DefinitionLint.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SkuType.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "tools/lint/ActionLint.h"
#include "tools/lint/LintContext.h"
#include "tools/lint/ValueKinds.h"

namespace zl {

namespace {

// {"A", "B", "A"} becomes "A -> B -> A", the form in which both loop reports show their path.
std::string joined(const std::vector<std::string>& types) {
    std::string text;
    for (const std::string& type : types) text += (text.empty() ? "" : " -> ") + type;
    return text;
}

// Follows the "isa" chain from `type`; reports a parent without a file or a loop. Fills `chain`
// with the definitions found, own first.
void lintChain(LintContext& context, const std::string& file, const std::string& type, Dictionary* own,
               std::vector<Dictionary*>& chain) {
    // The names start with the type itself, so a definition naming itself as its parent is already
    // caught as a loop. With A built on B and B on A, the second step finds A again and reports "A
    // -> B -> A". The definitions collected up to a stop stay in `chain`, so the node check can
    // still use them.
    std::vector<std::string> types = {type};
    chain = {own};
    for (Dictionary* current = own; current;) {
        const std::string parent = current->valueForKey("isa")->text();
        if (parent.empty()) return;
        if (std::find(types.begin(), types.end(), parent) != types.end()) {
            types.push_back(parent);
            context.add(file, "isa", "\"isa\" loop: " + joined(types));
            return;
        }
        // A parent is looked up by its bare type name plus ".plist", in the same way that
        // lintDefinitions looks up the type of a file.
        const std::string parentFile = context.resolve(parent + ".plist");
        if (parentFile.empty()) {
            // The route is added only when the missing parent is not the direct one. If A is built
            // on B and B names a missing C, the report for A says C was reached through "A -> B".
            context.add(file, "isa", "no definition for type " + quoted(parent) +
                                         (types.size() > 1 ? " (reached through " + joined(types) + ")" : ""));
            return;
        }
        types.push_back(parent);
        // A parent that does not read leaves `current` null, which ends the loop after the report
        // below.
        current = context.readDictionary(parentFile, false);
        if (current) {
            chain.push_back(current);
        } else {
            // The parent's own file is reported where it is checked; the types built on it
            // lose its keys, which is a problem of theirs too.
            context.add(file, "isa", "the definition of type " + quoted(parent) + " (" + context.relative(parentFile) +
                                         ") does not read, so its keys are missing here");
        }
    }
}

// The "node" "type" the definition ends up with: its own, else the nearest ancestor's.
std::string nodeType(const std::vector<Dictionary*>& chain) {
    // The presence of the "type" key decides, not its text: an empty "type" in the nearer
    // definition still hides the parent's. The chain holds no null, because lintDefinitions skips
    // a file that does not read and lintChain adds only parents that do.
    for (Dictionary* definition : chain)
        if (Dictionary* node = definition->dictionaryForKey("node"))
            if (node->containsKey("type")) return node->valueForKey("type")->text();
    // Empty also when no definition in the chain has a "type", which lintNode tells apart by
    // asking the own node for the key.
    return {};
}

// Takes the names from the file's own node but the type from the whole chain, so a definition that
// only replaces the "frame" of an inherited Sprite is still checked as a Sprite. A file without a
// node of its own has nothing to check here.
void lintNode(LintContext& context, const std::string& file, Dictionary& own, const std::vector<Dictionary*>& chain) {
    Dictionary* node = own.dictionaryForKey("node");
    if (!node) return;
    const std::string type = nodeType(chain);
    if (type == "Sprite") {
        // The name may be a frame or an object picture of its own. Having neither is reported; a
        // name that is no frame but has a picture goes on to checkObjectPicture.
        const std::string frame = node->valueForKey("frame")->text();
        if (node->containsKey("frame") && !context.hasFrame(frame) && !context.hasObjectPicture(frame))
            context.add(file, "node.frame", "no frame or picture " + quoted(frame));
        else if (!context.hasFrame(frame)) context.checkObjectPicture(frame);
    } else if (type == "Particle") {
        // Without a "file" key in the own node there is no report, since the node may only change
        // other keys of an inherited particle.
        const std::string particle = node->valueForKey("file")->text();
        if (node->containsKey("file") && !context.hasParticleFile(particle))
            context.add(file, "node.file", "no particle file " + quoted(particle));
    } else if (node->containsKey("type") || !type.empty()) {
        // Reached for a "type" written here, even an empty one, or for an unknown one inherited
        // from a parent. A node with no type anywhere in its chain passes without a report.
        context.add(file, "node.type", "unknown node type " + quoted(type) + " (expected \"Sprite\" or \"Particle\")");
    }
}

// Unlike a Sprite node's "frame", an animation's picture must be a known frame; an object picture
// of that name does not count.
void lintAnimations(LintContext& context, const std::string& file, Dictionary& own) {
    Dictionary* animations = own.dictionaryForKey("animations");
    if (!animations) return;
    for (const auto& [name, value] : *animations) {
        auto* animation = dynamic_cast<Dictionary*>(value.get());
        Array* frames = animation ? animation->arrayForKey("frames") : nullptr;
        // An entry without a frame list is skipped, so that an animation changing only its speed,
        // for example, is accepted. The kind of "frames" is covered by lintDefinitionKinds.
        if (!frames) continue;
        for (size_t i = 0; i < frames->count(); ++i) {
            const std::string frame = frames->stringAtIndex(i)->text();
            if (!context.hasFrame(frame))
                context.add(file, lintIndex(lintKey(lintKey("animations", name), "frames"), i), "no frame " + quoted(frame));
        }
    }
}

// Each event maps to an array of action definitions. Each element goes to lintActionDefinition,
// which also follows the actions nested inside it; an event that is not an array is reported and
// the remaining events are still checked.
void lintEvents(LintContext& context, const std::string& file, Dictionary& own) {
    Dictionary* events = own.dictionaryForKey("events");
    if (!events) return;
    for (const auto& [event, value] : *events) {
        auto* actions = dynamic_cast<Array*>(value.get());
        const std::string key = lintKey("events", event);
        if (!actions) {
            context.add(file, key, "an event's actions must be an array");
            continue;
        }
        for (size_t i = 0; i < actions->count(); ++i)
            lintActionDefinition(context, file, lintIndex(key, i), actions->objectAtIndex(i));
    }
}

// The types of the "hasa" children of `type`: its own list, else the nearest ancestor's (a
// list replaces the parent's).
std::vector<std::string> hasaTypes(LintContext& context, const std::string& type) {
    // Walks up the "isa" chain by name. lintChain reports broken chains, so here a loop, a missing
    // file or an unreadable one just ends the walk with no children.
    std::vector<std::string> visited;
    for (std::string current = type; !current.empty();) {
        if (std::find(visited.begin(), visited.end(), current) != visited.end()) break;  // an "isa" loop
        visited.push_back(current);
        const std::string file = context.resolve(current + ".plist");
        Dictionary* definition = file.empty() ? nullptr : context.readDictionary(file, false);
        if (!definition) break;
        // The first list found ends the walk, even one that yields no types, so a child definition
        // can drop its parent's children. Entries that are not dictionaries are left out.
        if (Array* children = definition->arrayForKey("hasa")) {
            std::vector<std::string> types;
            for (size_t i = 0; i < children->count(); ++i)
                if (auto* child = children->objectAtIndexAs<Dictionary>(i)) types.push_back(child->valueForKey("type")->text());
            return types;
        }
        current = definition->valueForKey("isa")->text();
    }
    return {};
}

// Whether building `type` builds `type` again through "hasa" children; `path` ends with the
// loop when it does.
bool hasaLoops(LintContext& context, const std::string& type, std::vector<std::string>& path) {
    // Depth-first search that expands the last type in `path`, so `path` must not be empty; the
    // first call passes just `type`. If A holds B, B holds C and C holds A, the path grows to "A
    // -> B -> C -> A" and stays that way for the report. On false it is back to what the caller
    // passed in.
    for (const std::string& child : hasaTypes(context, path.back())) {
        // Must come before the search through `path`: `type` is its first element, so the check
        // below would skip the very loop being looked for.
        if (child == type) {
            path.push_back(child);
            return true;
        }
        // If A holds B and B holds itself, the run for A passes over B's loop and the run for B
        // reports it. Skipping types already on the path also keeps the recursion finite.
        if (std::find(path.begin(), path.end(), child) != path.end()) continue;  // another type's loop
        path.push_back(child);
        if (hasaLoops(context, type, path)) return true;
        path.pop_back();
    }
    return false;
}

// Looks for loops over the inherited "hasa" list too, because a type without a list of its own
// still gets its parent's children. Missing child types are checked in the own list only, so they
// are reported where they are written.
void lintChildren(LintContext& context, const std::string& file, Dictionary& own) {
    const std::string type = std::filesystem::path(file).stem().string();
    std::vector<std::string> path = {type};
    if (hasaLoops(context, type, path)) context.add(file, "hasa", "\"hasa\" loops back: " + joined(path));
    Array* children = own.arrayForKey("hasa");
    if (!children) return;
    for (size_t i = 0; i < children->count(); ++i) {
        auto* child = children->objectAtIndexAs<Dictionary>(i);
        // An entry that is not a dictionary is looked up under an empty type name instead of being
        // passed over.
        const std::string childType = child ? child->valueForKey("type")->text() : std::string();
        if (!context.hasDefinition(childType))
            context.add(file, lintKey(lintIndex("hasa", i), "type"), "no definition for type " + quoted(childType));
    }
}

// The keys the game reads with a meaning of their own (any other key is a variable of any kind).
void lintDefinitionKinds(LintContext& context, const std::string& file, Dictionary& own) {
    using K = ValueKind;
    // Keys outside this table are left alone, since a definition may carry variables under names
    // of its own. A key that the game starts to read with a fixed kind has to be added here to be
    // checked.
    lintValueKinds(context, file, "", own,
                   {{"isa", K::Text}, {"events", K::Dictionary}, {"node", K::Dictionary}, {"physics", K::Dictionary},
                    {"animations", K::Dictionary}, {"hasa", K::Array}, {"x", K::Number}, {"y", K::Number},
                    {"z", K::Number}, {"rotation", K::Number}, {"flip_horizontal", K::Bool}, {"flip_vertical", K::Bool},
                    {"health", K::Integer}, {"contact-damage", K::Integer}, {"contact-self-damage", K::Integer},
                    {"max-velocity", K::Dictionary}, {"boost-velocity", K::Number}});
    // The table above covers only the kind of "max-velocity" itself, so its contents need a call
    // of their own. The node, physics and animation blocks below follow the same pattern, and each
    // inner check runs only when the outer value is a dictionary.
    if (Dictionary* velocity = own.dictionaryForKey("max-velocity"))
        lintValueKinds(context, file, "max-velocity", *velocity, {{"x", K::Number}, {"y", K::Number}});
    if (Dictionary* node = own.dictionaryForKey("node")) {
        lintValueKinds(context, file, "node", *node,
                       {{"type", K::Text}, {"frame", K::Text}, {"file", K::Text}, {"opacity", K::Integer},
                        {"color", K::Dictionary}, {"blendfunc", K::Dictionary}, {"shader", K::Dictionary}});
        if (Dictionary* color = node->dictionaryForKey("color"))
            lintValueKinds(context, file, "node.color", *color, {{"r", K::Integer}, {"g", K::Integer}, {"b", K::Integer}});
    }
    if (Dictionary* physics = own.dictionaryForKey("physics")) {
        lintValueKinds(context, file, "physics", *physics,
                       {{"body-type", K::Text}, {"linear-damping", K::Number}, {"angular-damping", K::Number},
                        {"angular-velocity", K::Number}, {"fixed-rotation", K::Bool}, {"gravity-scale", K::Number},
                        {"linear-velocity", K::Dictionary}, {"shape", K::Dictionary}});
        if (Dictionary* velocity = physics->dictionaryForKey("linear-velocity"))
            lintValueKinds(context, file, "physics.linear-velocity", *velocity, {{"x", K::Number}, {"y", K::Number}});
        if (Dictionary* shape = physics->dictionaryForKey("shape"))
            lintValueKinds(context, file, "physics.shape", *shape,
                           {{"type", K::Text}, {"width", K::Number}, {"height", K::Number}, {"radius", K::Number},
                            {"friction", K::Number}, {"restitution", K::Number}, {"density", K::Number},
                            {"sensor", K::Bool}, {"collide-with", K::Array}, {"vertices", K::Array}});
    }
    if (Dictionary* animations = own.dictionaryForKey("animations")) {
        // Animation names are free, so one table is applied to each entry under the name it has.
        for (const auto& [name, value] : *animations)
            if (auto* animation = dynamic_cast<Dictionary*>(value.get()))
                lintValueKinds(context, file, lintKey("animations", name), *animation,
                               {{"fps", K::Number}, {"flipx", K::Bool}, {"ping-pong", K::Bool}, {"loop", K::Bool},
                                {"frames", K::Array}});
    }
}

}  // namespace

void lintDefinitions(LintContext& context) {
    // Only files below this payload are visited, though the parents and children they name are
    // resolved through the context and may lie elsewhere.
    const std::string payload = std::string("dlc/payloads/com.fernwick.zorblift2.") + payloadDirectoryName(SkuType::ObjectDefinitions);
    for (const std::string& file : context.filesBelow(payload, ".plist")) {
        Dictionary* own = context.readDictionary(file);
        if (!own) continue;
        const std::string type = std::filesystem::path(file).stem().string();
        const std::string found = context.resolve(type + ".plist");
        // Types are found by file name alone, so of two files called Crate.plist in different
        // folders, the one that does not resolve is reported. Both paths are normalised first, so
        // that a "./" or "../" in one does not count as a difference. The checks below run on the
        // file either way.
        if (std::filesystem::path(found).lexically_normal() != std::filesystem::path(file).lexically_normal())
            context.add(file, "(file)", "the game reads type " + quoted(type) + " from " +
                                            (found.empty() ? std::string("nowhere") : context.relative(found)) +
                                            ", not from this file");
        std::vector<Dictionary*> chain;
        // Has to come before lintNode, which reads the chain filled here.
        lintChain(context, file, type, own, chain);
        lintNode(context, file, *own, chain);
        lintAnimations(context, file, *own);
        lintEvents(context, file, *own);
        lintChildren(context, file, *own);
        lintDefinitionKinds(context, file, *own);
    }
}

}  // namespace zl
