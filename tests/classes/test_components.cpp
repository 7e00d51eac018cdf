// Ownership, names, component state and guarded references.
#include "Fixtures.h"
#include "classes/Filer.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Records the order in which components are destroyed.
std::vector<AnsiString>* gDestroyed = nullptr;
// Its destructor body runs before that of TComponent, so the name can still be read and is
// recorded before the components it owns are destroyed.
class TTracked : public TComponent {
public:
    using TComponent::TComponent;
    ~TTracked() override {
        if (gDestroyed) gDestroyed->push_back(Name());
    }
};

TEST(Component, OwnerDestroysItsComponentsLastCreatedFirst) {
    std::vector<AnsiString> destroyed;
    // The pointer leads to a local vector, so it is set back to null before the test ends; a
    // TTracked destroyed while it is null records nothing.
    gDestroyed = &destroyed;
    auto* owner = new TTracked(nullptr);
    owner->SetName("Owner");
    for (const char* n : {"A", "B", "C"})
        (new TTracked(owner))->SetName(n);
    EXPECT_EQ(owner->ComponentCount(), 3);
    delete owner;
    gDestroyed = nullptr;
    // The owner comes first because its own destructor body runs before the base destructor
    // destroys what it owns, from C back to A.
    EXPECT_EQ(destroyed, (std::vector<AnsiString>{"Owner", "C", "B", "A"}));
}

TEST(Component, DestroyedOnItsOwnLeavesTheOwnersList) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    // Deleting an owned component directly is allowed: it leaves the owner's list, b moves down to
    // index 0 and index 1 is out of range.
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(b->Owner(), &owner);
    EXPECT_THROW(owner.Components(1), EListError);
}

TEST(Component, NamesAreIdentifiersUniqueAmongTheOwnersComponents) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Button1");
    try {
        // Differs from Button1 only in case, which still counts as a duplicate. The message gives
        // the name as it was asked for, not as the other component has it.
        b->SetName("button1");
        FAIL() << "duplicate name accepted";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named button1 already exists");
    }
    // In turn: a leading digit, a space, a hyphen and a letter outside ASCII.
    for (const char* bad : {"1abc", "a b", "a-b", "é"})
        EXPECT_THROW(b->SetName(bad), EComponentError) << bad;
    b->SetName("Button2");
    EXPECT_EQ(owner.FindComponent("BUTTON2"), b);
    EXPECT_EQ(owner.FindComponent("Nope"), nullptr);
    // The check for duplicates must not count the component being renamed.
    a->SetName("Button1"); // renaming to its own name is fine
}

// Many names, some components gone from the middle and some renamed: every name still finds
// its component, in any case, and a name that left finds nothing.
TEST(Component, FindComponentFollowsRemovalsAndRenames) {
    TComponent owner(nullptr);
    std::vector<TComponent*> all;
    for (int i = 0; i < 3000; ++i) {
        all.push_back(new TComponent(&owner));
        all.back()->SetName("Part" + std::to_string(i));
    }
    // Indexes fall into three groups by their remainder modulo 3: 0 is deleted, 1 is renamed and 2
    // is left alone. That leaves 2000 of the 3000.
    for (int i = 0; i < 3000; i += 3) {
        delete all[static_cast<size_t>(i)];
        // A null entry keeps the checks below from using a deleted component.
        all[static_cast<size_t>(i)] = nullptr;
    }
    for (int i = 1; i < 3000; i += 3)
        all[static_cast<size_t>(i)]->SetName("Renamed" + std::to_string(i));
    ASSERT_EQ(owner.ComponentCount(), 2000);
    for (int i = 0; i < 3000; ++i) {
        TComponent* c = all[static_cast<size_t>(i)];
        const std::string part = "PART" + std::to_string(i);
        // PART5 finds its component (5 % 3 is 2); PART3 finds nothing since it was deleted, nor
        // does PART4, which now answers to renamed4.
        EXPECT_EQ(owner.FindComponent(part), i % 3 == 2 ? c : nullptr) << part;
        if (i % 3 == 1) {
            EXPECT_EQ(owner.FindComponent("renamed" + std::to_string(i)), c);
        }
    }
    // The name is still held by all[1], whatever the case. Once that component's name is emptied,
    // all[2] can take it.
    EXPECT_THROW(all[2]->SetName("RENAMED1"), EComponentError);
    all[1]->SetName("");
    EXPECT_EQ(owner.FindComponent("Renamed1"), nullptr);
    all[2]->SetName("Renamed1"); // free again
    EXPECT_EQ(owner.FindComponent("renamed1"), all[2]);
}

// Looks for a sibling by name, through the owner it had, when it is destroyed.
class TSiblingFinder : public TComponent {
public:
    TSiblingFinder(TComponent* owner, const char* sibling, bool* found)
        : TComponent(owner), FOwnerSeen(owner), FSibling(sibling), FFound(found) {}
    // Runs while the owner is itself being destroyed, so the owner's name lookup must still work
    // at that point. The flag it writes to has to outlive the component.
    ~TSiblingFinder() override { *FFound = FOwnerSeen->FindComponent(FSibling) != nullptr; }

private:
    TComponent* FOwnerSeen;
    const char* FSibling;
    bool* FFound;
};

// Destruction goes from the last created to the first: Later, the finder of "later", the finder of
// "EARLIER", then Earlier. Both flags start at the opposite of the expected result, so a finder
// that never ran would fail the test.
TEST(Component, WhileTheOwnerDestroysItsComponentsThoseLeftAreFoundByName) {
    bool earlierFound = false, laterFound = true;
    {
        TComponent owner(nullptr);
        (new TComponent(&owner))->SetName("Earlier");
        new TSiblingFinder(&owner, "EARLIER", &earlierFound); // Earlier goes after it
        new TSiblingFinder(&owner, "later", &laterFound);     // Later goes before it
        (new TComponent(&owner))->SetName("Later");
    }
    EXPECT_TRUE(earlierFound);
    EXPECT_FALSE(laterFound);
}

// The child already exists when the state changes, so the owner has to pass it on, both when it is
// set and when it is cleared.
TEST(Component, DesignStateReachesOwnedComponents) {
    TComponent owner(nullptr);
    auto* child = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->IsDesigning());
    owner.SetDesigning(false);
    EXPECT_FALSE(child->ComponentState().Contains(csDesigning));
}

TEST(Guarded, ReadsNullOnceTheComponentIsDestroyed) {
    auto* c = new TGadget(nullptr);
    TGuarded<TGadget> ref(c), copy;
    // A copy follows the component by itself: both references must read null after the delete, not
    // just the first.
    copy = ref;
    EXPECT_EQ(ref.Get(), c);
    delete c;
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(copy);
    TGuarded<TGadget> empty;
    EXPECT_EQ(empty.Get(), nullptr);
}

TEST(Guarded, OwnerDestroyingTheComponentClearsTheReference) {
    auto* owner = new TComponent(nullptr);
    // The reference does not own the gadget; the owner does, and deletes it.
    TGuarded<TGadget> ref(new TGadget(owner));
    delete owner;
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(TypeInfo, PublishedPropertiesInDeclaredOrderBaseFirst) {
    std::vector<AnsiString> names;
    for (const TPropInfo* p : TGadget::StaticClass().AllProps())
        names.push_back(p->Name);
    EXPECT_EQ(names,
              (std::vector<AnsiString>{"Name", "Tag", "Items", "Caption", "Checked", "Shade",
                                       "Edges", "Size", "Count", "Pen", "OnChange", "OnPick"}));
}

TEST(TypeInfo, RegistryCreatesOnlyRegisteredClasses) {
    ASSERT_NE(FindClass("tgadget"), nullptr);
    // TTracked is an ordinary component class, but nothing registers it, so it cannot be found by
    // name. The lookup above ignores case.
    EXPECT_EQ(FindClass("TTracked"), nullptr);
    TComponent owner(nullptr);
    // The new component belongs to the local owner, which destroys it at the end of the test.
    TComponent* c = FindClass("TGadget")->Create(&owner);
    EXPECT_NE(dynamic_cast<TGadget*>(c), nullptr);
    EXPECT_EQ(c->Owner(), &owner);
}

TEST(Events, DistinctTypesOfOneShapeAndUnassignedIsNotCalled) {
    static_assert(!std::is_same_v<TPickEvent, TOtherPickEvent>);
    TTestRoot root(nullptr);
    TPickEvent e;
    EXPECT_FALSE(e);
    e(nullptr, 1, "x"); // unassigned: nothing happens
    // Binds the object, its method and the name the method is known by; that name is what
    // MethodName() gives back.
    e = TPickEvent(&root, &TTestRoot::GadgetPick, "GadgetPick");
    e(&root, 3, "three");
    ASSERT_EQ(root.picks.size(), 1u);
    EXPECT_EQ(root.picks[0].index, 3);
    EXPECT_EQ(e.MethodName(), "GadgetPick");
    // The shapes compare equal although the static_assert above shows that the types differ.
    EXPECT_EQ(TPickEvent::Shape(), TOtherPickEvent::Shape());
}

TEST(Events, HoldAnyCallableOfTheirShapeWhichADescriptionNeverStores) {
    TTestRoot root(nullptr);
    auto* g = new TGadget(&root);
    g->SetName("G");
    std::vector<int> seen;
    g->OnPick = [&seen](TObject*, int index, const AnsiString& text) {
        // Index 2 plus the 3 characters of "abc" gives the 5 expected below.
        seen.push_back(index + static_cast<int>(text.size()));
    };
    // Static, so that the lambda can use it without a capture; only a lambda without captures
    // converts to a plain function pointer.
    static int notified = 0;
    g->OnChange = +[](TObject*) { ++notified; }; // a free function
    ASSERT_TRUE(g->OnPick);
    g->OnPick(&root, 2, "abc");
    g->OnChange(&root);
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(notified, 1);
    // A plain callable has neither an object nor a method name, so the written text has nothing to
    // name as the handler and leaves both events out.
    EXPECT_EQ(g->OnPick.Data(), nullptr);
    EXPECT_EQ(g->OnPick.MethodName(), "");
    const AnsiString text = WriteComponent(root);
    for (const char* absent : {"OnPick", "OnChange"})
        EXPECT_EQ(text.find(absent), AnsiString::npos) << absent << " in\n" << text;
}

} // namespace
