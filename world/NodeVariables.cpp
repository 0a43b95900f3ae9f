/*
 * Named values are read from and written to a Dictionary held in a node's user-object slot. Each
 * access goes through variables(), which gives null both for an empty slot and for one holding
 * another kind of object. Reads then yield null or zero, while writes end in the setVariable
 * without a hint, which alone creates the dictionary or refuses.
 */
#include "world/NodeVariables.h"

#include <typeinfo>

#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/scene/Node.h"

namespace zl {

namespace {

// Variables are read many times a frame: an exact type test first spares most casts.
template <class T>
T* as(Ref* object) {
    if (!object) return nullptr;
    // The typeid of a dereferenced pointer is the object's real class, so the static_cast is exact
    // here. An object of a class derived from T fails this test and is still found by the
    // dynamic_cast.
    if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

}  // namespace

Dictionary* NodeVariables::variables(const Node& node) { return as<Dictionary>(node.getUserObject()); }

Ref* NodeVariables::variableForKey(const Node& node, const std::string& name) {
    const Dictionary* vars = variables(node);
    return vars ? vars->objectForKey(name) : nullptr;
}

Ref* NodeVariables::variableForKey(const Node& node, const std::string& name, size_t& hint) {
    const Dictionary* vars = variables(node);
    return vars ? vars->objectForKey(name, hint) : nullptr;
}

void NodeVariables::setVariable(Node& node, Ref* value, const std::string& name, size_t& hint) {
    Dictionary* vars = variables(node);
    // The hint serves only an existing dictionary and a real value. A first write or a null value
    // takes the slower overload and leaves the hint as it was.
    if (vars && value) {
        vars->setObject(value, name, hint);
        return;
    }
    setVariable(node, value, name);
}

void NodeVariables::setVariable(Node& node, Ref* value, const std::string& name) {
    Dictionary* vars = variables(node);
    if (!vars) {
        if (node.getUserObject()) {
            // The slot holds something else: leave it alone rather than lose it.
            log("Node variables: cannot store %s, the node's user object is not a dictionary", name.c_str());
            return;
        }
        vars = Dictionary::create();
        node.setUserObject(vars);
    }
    if (value) vars->setObject(value, name);
}

void NodeVariables::setVariableText(Node& node, const std::string& text, const std::string& name) {
    setVariable(node, String::create(text), name);
}

int NodeVariables::intForKey(const Node& node, const std::string& name) {
    const String* text = as<String>(variableForKey(node, name));
    // A result of 0 may mean a stored "0", a missing name or a value that is not a String; a
    // caller that must tell these apart needs variableForKey.
    return text ? text->intValue() : 0;
}

float NodeVariables::floatForKey(const Node& node, const std::string& name) {
    const String* text = as<String>(variableForKey(node, name));
    return text ? text->floatValue() : 0.0f;
}

}  // namespace zl
