/*
 * Keeps script variables in one process-wide dictionary that accepts objects of other types but
 * reads back only String text.
 */
#include "app/Globals.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

namespace zl {

Globals::Globals() : variables_(RefPtr<Dictionary>::adopt(new Dictionary())) {}

Globals* Globals::sharedInstance() {
    static Globals* instance = new Globals();  // never destroyed: values outlive every scene
    return instance;
}

void Globals::storeVariableToGlobal(Ref* value, const std::string& name) { variables_->setObject(value, name); }

String* Globals::getValueOfVariable(const std::string& name) const {
    const auto* text = variables_->objectForKeyAs<String>(name);
    // A fresh String on each call, so changing the result leaves the stored value alone.
    return String::create(text ? text->text() : std::string());
}

}  // namespace zl
