// The class factory: registered names create instances of their class, unknown names nothing.
#include <gtest/gtest.h>

#include "gui/ObjFromName.h"
#include "platform/base/Ref.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

class FactoryProbe : public Ref {
public:
    ZL_REGISTRABLE_CLASS(FactoryProbe)
    static inline int made = 0;
    FactoryProbe() { ++made; }
};

TEST(ObjFromName, CreatesRegisteredClassesByExactName) {
    FactoryProbe::registerClass();
    FactoryProbe::registerClass();  // guarded: a second registration changes nothing

    Ref* object = ObjFromName::Create("FactoryProbe");
    ASSERT_NE(dynamic_cast<FactoryProbe*>(object), nullptr);
    EXPECT_TRUE(AutoreleasePool::shared().contains(object));  // autoreleased, not yet initialised
    EXPECT_TRUE(ObjFromName::isRegistered("FactoryProbe"));

    const int before = FactoryProbe::made;
    EXPECT_EQ(ObjFromName::Create("factoryprobe"), nullptr);  // case-sensitive
    EXPECT_EQ(ObjFromName::Create("NoSuchClass"), nullptr);
    EXPECT_EQ(FactoryProbe::made, before);  // an unknown name creates nothing
    test::drainAutoreleasePool();
}

}  // namespace
}  // namespace zl
