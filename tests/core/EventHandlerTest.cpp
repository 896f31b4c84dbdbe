/*
 * Pins down the two value types that events are built from. A handler binds an object with a
 * method, or a free function, and its tests cover equality, virtual calls and noticing a freed
 * target; removing a listener from the event bus rests on that equality. A payload boxes one value
 * or an array, and its tests check that the value comes back only as the type it was boxed as.
 */
#include "core/EventHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mergefort {
namespace {

class Base {
 public:
  virtual ~Base() = default;
  void OnShared(const EventData&) { ++sharedCalls; }
  virtual void OnVirtual(const EventData&) { last = "base"; }
  int sharedCalls = 0;
  std::string last;
};

class Derived : public Base {
 public:
  void OnVirtual(const EventData&) override { last = "derived"; }
  void OnOwn(const EventData&) {}
  // Same signature and body as OnOwn, so only the identity of the method can tell the two handlers
  // apart.
  void OnOther(const EventData&) {}
  void OnConst(const EventData&) const {}
};

// A second base ahead of Base, so that Derived2's Base part sits at another address.
struct Padding {
  // The virtual destructor and the int give this base a size of its own, which pushes the Base
  // part of Derived2 away from the start.
  virtual ~Padding() = default;
  int pad = 0;
};
class Derived2 : public Padding, public Base {};

void FreeA(const EventData&) {}
void FreeB(const EventData&) {}

TEST(EventHandler, IdentityIsTheObjectTogetherWithTheMethod) {
  Derived d1, d2;
  // Makes Bind take a pointer to const, through which only a const method can be called.
  const Derived& c1 = d1;
  struct Case {
    const char* what;
    EventHandler a, b;
    bool equal;
  };
  const Case cases[] = {
      {"same object and method, made twice", EventHandler::Bind(&d1, &Derived::OnOwn),
       EventHandler::Bind(&d1, &Derived::OnOwn), true},
      {"other object", EventHandler::Bind(&d1, &Derived::OnOwn),
       EventHandler::Bind(&d2, &Derived::OnOwn), false},
      {"other method", EventHandler::Bind(&d1, &Derived::OnOwn),
       EventHandler::Bind(&d1, &Derived::OnOther), false},
      {"base method through derived and base pointers", EventHandler::Bind(&d1, &Base::OnShared),
       EventHandler::Bind(static_cast<Base*>(&d1), &Base::OnShared), true},
      {"virtual method, made twice", EventHandler::Bind(&d1, &Base::OnVirtual),
       EventHandler::Bind(&d1, &Base::OnVirtual), true},
      {"const method, made twice", EventHandler::Bind(&c1, &Derived::OnConst),
       EventHandler::Bind(&c1, &Derived::OnConst), true},
      {"free function, made twice", EventHandler::Bind(&FreeA), EventHandler::Bind(&FreeA), true},
      {"other free function", EventHandler::Bind(&FreeA), EventHandler::Bind(&FreeB), false},
      {"free function against a method", EventHandler::Bind(&FreeA),
       EventHandler::Bind(&d1, &Derived::OnOwn), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    // Compared both ways round, since equality must not depend on which handler stands on the
    // left, also when one holds a method and the other a free function.
    EXPECT_EQ(c.b == c.a, c.equal) << c.what;
  }
}

TEST(EventHandler, BaseMethodOfAnObjectWithSeveralBasesIsOneIdentity) {
  Derived2 d;
  Base* asBase = &d;
  // Checked first: if both pointers had the same address, the comparison below would prove
  // nothing.
  ASSERT_NE(static_cast<void*>(asBase), static_cast<void*>(&d));
  EXPECT_TRUE(EventHandler::Bind(&d, &Base::OnShared) ==
              EventHandler::Bind(asBase, &Base::OnShared));
  // The call has to reach the Base part inside d. With an unadjusted address the counter read
  // below would not be the one raised.
  EventHandler::Bind(&d, &Base::OnShared)(EventData{});
  EXPECT_EQ(d.sharedCalls, 1);
}

TEST(EventHandler, CallsTheOverrideOfAVirtualMethod) {
  Derived d;
  EventHandler::Bind(static_cast<Base*>(&d), &Base::OnVirtual)(EventData{});
  EXPECT_EQ(d.last, "derived");
}

struct Shared : std::enable_shared_from_this<Shared> {
  void On(const EventData&) {}
};

TEST(EventHandler, NoticesWhenASharedOwnedObjectIsFreed) {
  auto owned = std::make_shared<Shared>();
  // Bind is given a plain pointer and finds the ownership through enable_shared_from_this. The
  // handler must not keep the object alive, or the reset below would not free it.
  EventHandler h = EventHandler::Bind(owned.get(), &Shared::On);
  EXPECT_FALSE(h.TargetGone());
  owned.reset();
  EXPECT_TRUE(h.TargetGone());

  Shared unowned;  // never owned by a shared_ptr: not tracked
  EXPECT_FALSE(EventHandler::Bind(&unowned, &Shared::On).TargetGone());
}

enum class Kind { First, Second };
struct Thing {};

TEST(EventData, BoxesEachKindAsItsOwnType) {
  Thing thing;
  EXPECT_EQ(EventData(3).As<int>(), 3);
  EXPECT_EQ(EventData(0.1f).As<float>(), 0.1f);
  EXPECT_EQ(EventData(2.5).As<double>(), 2.5);
  EXPECT_EQ(EventData(true).As<bool>(), true);
  EXPECT_EQ(EventData(Kind::Second).As<Kind>(), Kind::Second);
  // A literal is boxed as std::string, not as a char pointer, and so is the string_view below;
  // listeners can ask for one type in both cases.
  EXPECT_EQ(EventData("text").As<std::string>(), "text");
  EXPECT_EQ(EventData(std::string_view("view")).As<std::string>(), "view");
  EXPECT_EQ(EventData(&thing).As<Thing*>(), &thing);
  EXPECT_FALSE(EventData().HasValue());
  // There is no widening: an int is not a long, even where both have the same size. Is and TryAs
  // report a mismatch by false and null where As throws.
  EXPECT_FALSE(EventData(3).Is<long>());
  EXPECT_EQ(EventData(3).TryAs<double>(), nullptr);
}

TEST(EventData, WrongTypeNamesBothTypes) {
  try {
    (void)EventData(1.5).As<float>();
    FAIL() << "no error";
  } catch (const EventDataError& e) {
    // 1.5 without a suffix is a double, and asking for float does not narrow it. An empty payload
    // is reported as "none" in the second case.
    EXPECT_STREQ(e.what(), "event payload holds double where float was expected");
  }
  try {
    (void)EventData().As<int>();
    FAIL() << "no error";
  } catch (const EventDataError& e) {
    EXPECT_STREQ(e.what(), "event payload holds none where int was expected");
  }
}

TEST(EventData, ArraysHoldBoxedItems) {
  const EventData gold = EventData::Array(100.0, 25.0, 125.0);
  ASSERT_TRUE(gold.IsArray());
  EXPECT_EQ(gold.Count(), 3u);
  EXPECT_EQ(gold[2].As<double>(), 125.0);

  const EventData mixed = EventData::Array(Kind::First, 4);
  EXPECT_EQ(mixed[0].As<Kind>(), Kind::First);
  EXPECT_EQ(mixed[1].As<int>(), 4);
  // Two items have indexes 0 and 1, so 2 is the first one out of range. The lines below show that
  // a single value does not pass for an array of one.
  EXPECT_THROW((void)mixed[2], EventDataError);
  EXPECT_THROW((void)EventData(4)[0], EventDataError);
  EXPECT_THROW((void)EventData(4).Count(), EventDataError);

  const EventData copy = mixed;  // copies stay whole
  EXPECT_EQ(copy[1].As<int>(), 4);
}

}  // namespace
}  // namespace mergefort
