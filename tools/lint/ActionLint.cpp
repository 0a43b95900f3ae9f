#include "tools/lint/ActionLint.h"

#include <map>

#include "gui/ObjFromName.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "tools/lint/LintContext.h"
#include "world/GameObjectAction.h"

namespace zl {

namespace {

// Actions holding one nested action definition under a key of their own.
const std::multimap<std::string, std::string>& nestedActionKeys() {
    static const std::multimap<std::string, std::string> keys = {
        {"ScheduleActionOnTick", "scheduleAction"},
        {"AddAction", "new-action"},
        {"Switch", "default"},
        {"DistanceFadeNotification", "onOpaque"},
    };
    return keys;
}

// What the class factory makes of an action name: nothing, an action, or some other class.
// Asked once per name (each answer creates one throw-away instance).
enum class ActionClass { Unregistered, Action, NotAnAction };

ActionClass actionClass(const std::string& name) {
    static std::map<std::string, ActionClass> known;
    auto found = known.find(name);
    if (found != known.end()) return found->second;
    ActionClass answer = ActionClass::Unregistered;
    if (ObjFromName::isRegistered(name)) {
        Ref* object = ObjFromName::Create(name);
        answer = dynamic_cast<GameObjectAction*>(object) ? ActionClass::Action : ActionClass::NotAnAction;
    }
    known[name] = answer;
    return answer;
}

void lintIfStatement(LintContext& context, const std::string& file, const std::string& key, const Dictionary& definition) {
    for (const auto& [name, value] : definition) {
        const bool branch = name == "if" || name == "else" || name.find("else_if") != std::string::npos;
        auto* evaluator = branch ? dynamic_cast<Dictionary*>(value.get()) : nullptr;
        if (!evaluator) continue;
        for (const char* side : {"positive", "negative"})
            if (const Ref* nested = evaluator->objectForKey(side))
                lintActionDefinition(context, file, lintKey(lintKey(key, name), side), nested);
    }
}

void lintActionList(LintContext& context, const std::string& file, const std::string& key, const Dictionary& definition,
                    bool weighted) {
    Array* actions = definition.arrayForKey("actions");
    if (!actions) return;
    const std::string listKey = lintKey(key, "actions");
    for (size_t i = 0; i < actions->count(); ++i) {
        const Ref* entry = actions->objectAtIndex(i);
        if (!weighted) {
            lintActionDefinition(context, file, lintIndex(listKey, i), entry);
            continue;
        }
        auto* weightedEntry = dynamic_cast<const Dictionary*>(entry);
        const Ref* nested = weightedEntry ? weightedEntry->objectForKey("action") : nullptr;
        if (nested) lintActionDefinition(context, file, lintKey(lintIndex(listKey, i), "action"), nested);
    }
}

void lintFilesNamed(LintContext& context, const std::string& file, const std::string& key, const std::string& name,
                    const Dictionary& definition) {
    if (name == "PlaySound" || name == "PreloadSound") {
        const std::string sound = definition.valueForKey("sound")->text();
        if (!sound.empty() && !context.hasSoundFile(sound))
            context.add(file, lintKey(key, "sound"), "no sound file " + quoted(sound));
    } else if (name == "PlayParticle" || name == "PreloadParticle") {
        const std::string particle = definition.valueForKey("particle")->text();
        if (!particle.empty() && !context.hasParticleFile(particle))
            context.add(file, lintKey(key, "particle"), "no particle file " + quoted(particle));
    }
}

// Builds the action as a run does, so a number or flag of the wrong kind is said in the game's
// own words (the typed reads name the file and the key, once). Nested actions of unknown
// classes are left to the checks below, which name their keys.
void readAsTheGameDoes(LintContext& context, const std::string& file, const std::string& name, const Dictionary& definition) {
    context.readWithGameReader(
        file,
        [&] {
            // A copy that knows its file, as the game's own reading of a definition does.
            RefPtr<Dictionary> copy = RefPtr<Dictionary>::adopt(static_cast<Dictionary*>(definition.copy()));
            copy->setSourceFile(file);
            if (auto* action = dynamic_cast<GameObjectAction*>(ObjFromName::Create(name))) action->initWithDef(copy.get(), nullptr);
        },
        "could not load action");
}

}  // namespace

void lintActionDefinition(LintContext& context, const std::string& file, const std::string& key, const Ref* object) {
    auto* definition = dynamic_cast<const Dictionary*>(object);
    if (!definition) {
        context.add(file, key, "an action definition must be a dictionary");
        return;
    }
    const std::string name = definition->valueForKey("action")->text();
    if (name.empty()) {
        context.add(file, key, "no \"action\" class name");
        return;
    }
    switch (actionClass(name)) {
        case ActionClass::Unregistered: context.add(file, lintKey(key, "action"), "unregistered action class " + quoted(name)); break;
        case ActionClass::NotAnAction: context.add(file, lintKey(key, "action"), quoted(name) + " is not an action class"); break;
        case ActionClass::Action: readAsTheGameDoes(context, file, name, *definition); break;
    }
    lintFilesNamed(context, file, key, name, *definition);

    // Nested definitions are checked whether or not the outer class exists yet.
    if (name == "IfStatement") lintIfStatement(context, file, key, *definition);
    if (name == "Sequence" || name == "Random") lintActionList(context, file, key, *definition, name == "Random");
    if (name == "Switch") {
        if (Dictionary* cases = definition->dictionaryForKey("cases"))
            for (const auto& [value, nested] : *cases)
                lintActionDefinition(context, file, lintKey(lintKey(key, "cases"), value), nested.get());
    }
    const auto [first, last] = nestedActionKeys().equal_range(name);
    for (auto it = first; it != last; ++it)
        if (const Ref* nested = definition->objectForKey(it->second))
            lintActionDefinition(context, file, lintKey(key, it->second), nested);
}

}  // namespace zl
