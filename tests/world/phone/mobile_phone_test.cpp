/*
 * Runs the in-game phone: dialling a cheat code to call a vehicle, the list of codes, the home
 * screen's battery and network signs, and the sliding panel. The dialer and the code list both
 * read a CheatCodeDatabase, which Catalogue fills with awkward entries. A dialled code goes from
 * the digit buttons to the dialer, is looked up there, and ends in a vehicle in front of the
 * current hero or in a refusal text. The phone's objects are wired while inactive and switched on
 * last, so their components start with their references set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "services/local/local_platform.h"
#include "support/scene_fixture.h"
#include "vehicles/switching/drive_source_stub.h"
#include "vehicles/switching/i_drive_source.h"
#include "world/phone/cheat_code_bar_ui.h"
#include "world/phone/cheat_code_database.h"
#include "world/phone/mobile_phone_cheat_code_panel.h"
#include "world/phone/mobile_phone_dialer.h"
#include "world/phone/mobile_phone_home_screen.h"
#include "world/phone/mobile_phone_open_close.h"
#include "world/player/player_manager.h"

namespace OpenWorldZorv {
namespace {

using eng::Object;

/// A drivable vehicle as far as the phone cares: a body it can wake.
class CalledCar : public DriveSourceStub {
public:
    // Looked up at each call, so the order in which the components are listed in the content does
    // not matter.
    eng::RigidBody* rb() override { return Get<eng::RigidBody>(); }
};
// Registers the class under the name that the car's JSON uses; without it the content could not
// create the component.
eng::ComponentRegistration<CalledCar> calledCar("TestCalledCar");

// The entries carry the edge cases: a code padded with spaces, an empty code, a code with letters,
// one code used twice, entries without a vehicle to create, and a category without vehicles.
// Several tests depend on these exact values and on their order.
CheatCodeDatabase& Catalogue(eng::test::SceneFixture& s) {
    auto& db = s.Create("Catalogue").Add<CheatCodeDatabase>();
    CategoryData cars{PlayerVehicleType::Car,
                      {{"Sedan", " 1234 ", "", "test/Car"}, {"Taxi", "", "", "test/Car"}, {"Van", "ab7", "", ""}}};
    // The Tank repeats the Sedan's code. As cars come first, dialling 1234 must give the Sedan.
    // Heavy has a valid code but nothing to create, which leads to the dialer's "Prefab Missing".
    CategoryData tanks{PlayerVehicleType::Tank, {{"Tank", "1234", "", "test/Car"}, {"Heavy", "999", "", ""}}};
    CategoryData empty{PlayerVehicleType::Helicopter, {}};
    db.categories = {cars, tanks, empty};
    return db;
}

TEST(CheatCodeDatabase, CodesMatchTrimmedAndInAnyCaseAndTheFirstEntryWins) {
    eng::test::SceneFixture s;
    CheatCodeDatabase& db = Catalogue(s);
    struct Case {
        const char* dialled;
        const char* found;  ///< nullptr: none
    };
    // Blank input must find nothing even though the Taxi's code is empty; otherwise an empty call
    // would bring a Taxi.
    for (Case c : {Case{"1234", "Sedan"},
                   {"  1234\t", "Sedan"},
                   {"AB7", "Van"},
                   {"ab7", "Van"},
                   {"999", "Heavy"},
                   {"", nullptr},
                   {"   ", nullptr},
                   {"12345", nullptr}}) {
        const VehicleData* v = db.GetVehicleByCheatCode(c.dialled);
        if (!c.found)
            EXPECT_EQ(v, nullptr) << "'" << c.dialled << "'";
        else
            EXPECT_TRUE(v && v->vehicleName == c.found) << "'" << c.dialled << "'";
    }
    // The result points into the database's own vector, so it holds only until categories is
    // changed.
    EXPECT_EQ(db.GetCategoryData(PlayerVehicleType::Tank), &db.categories[1]);
    EXPECT_EQ(db.GetCategoryData(PlayerVehicleType::Bike), nullptr);
}

// A complete pad in a world with ground, a hero and a database. Buttons and labels are children of
// the pad, so switching the pad off and on takes them along.
struct DialerScene : eng::test::SceneFixture {
    MobilePhoneDialer* dialer = nullptr;
    Object* hero = nullptr;
    eng::UiText* dial = nullptr;
    eng::UiText* status = nullptr;
    std::vector<eng::UiButton*> digits;
    eng::UiButton* call = nullptr;

    explicit DialerScene(bool withDatabase = true) {
        // Physics has to be there before the colliders are created, and the ground is what the
        // called car is set down on.
        world.AddModule(std::make_unique<eng::Physics>());
        AddContent("test/Car", R"({"name": "Car", "components": {
            "RigidBody": {"isKinematic": true}, "BoxCollider": {"center": [0, 0.5, 0], "size": [2, 1, 4]}, "TestCalledCar": {}}})");
        auto& ground = Create("Ground").Add<eng::BoxCollider>();
        // Half a metre down with a height of 1 m, so the ground's top lies at y = 0 and heights
        // can be read directly.
        ground.center = {0, -0.5f, 0};
        ground.size = {200, 1, 200};
        hero = &Create("Hero");
        // Turned by 90 degrees the hero faces +X. "Ahead" then changes x and leaves z alone, so a
        // car placed along a fixed world axis would be noticed.
        hero->transform().SetPose({10, 0, 10}, eng::AngleAxis(90, eng::kUp));
        Object& players = CreateInactive("Players");
        players.Add<PlayerManager>().gamePlayers = {{PlayerType::Gangster, eng::Ref<Object>(hero)}};
        players.SetActive(true);
        Object& pad = CreateInactive("Pad");
        dialer = &pad.Add<MobilePhoneDialer>();
        if (withDatabase) dialer->database.Reset(&Catalogue(*this));
        dial = &Create("Dial", &pad).Add<eng::UiText>();
        status = &Create("Status", &pad).Add<eng::UiText>();
        dialer->dialText.Reset(dial);
        dialer->statusText.Reset(status);
        // The position in the list is the digit: button 0 dials 0, button 9 dials 9. Dial relies
        // on the same order.
        for (int i = 0; i < 10; ++i) {
            digits.push_back(&Create("Digit", &pad).Add<eng::UiButton>());
            dialer->numberButtons.emplace_back(digits.back());
        }
        call = &Create("Call", &pad).Add<eng::UiButton>();
        dialer->callButton.Reset(call);
        pad.SetActive(true);
        Frame();
    }
    // Takes digits only; another character would index outside the ten buttons. The result of
    // Press is ignored, so a shut pad swallows the code silently.
    void Dial(const char* code) {
        for (const char* c = code; *c; ++c)
            digits[size_t(*c - '0')]->Press();
    }
    // Null until the call has created the vehicle, so it also serves to prove that none came.
    Object* Car() { return world.Find("Car"); }
};

TEST(MobilePhoneDialer, AListedCodeDialsForASecondAndAHalfThenSetsTheVehicleOnTheGroundAheadOfTheHero) {
    DialerScene s;
    s.Dial("1234");
    EXPECT_EQ(s.dial->text, "1234");
    ASSERT_TRUE(s.call->Press());
    EXPECT_EQ(s.status->text, "Dialing.");
    std::vector<std::string> seen;
    int frames = 0;
    // Notes a text only when it differs from the last one, which turns about 90 frames into a
    // short list of steps. The limit of 120 frames ends the loop if the call never succeeds.
    for (; frames < 120 && s.status->text != "Cheat Activated"; ++frames) {
        if (seen.empty() || seen.back() != s.status->text) seen.push_back(s.status->text);
        s.Frame();
    }
    // Two rounds of one to three dots make six steps, or a quarter of a second each over 1.5 s.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Dialing.", "Dialing..", "Dialing...", "Dialing.", "Dialing..", "Dialing..."}));
    EXPECT_NEAR(frames, 90, 6) << "a second and a half of dialling";
    EXPECT_FALSE(s.digits[5]->Press()) << "the pad is shut while the call runs";
    EXPECT_EQ(s.Car(), nullptr);
    // The car comes a little after the success text, so the test waits for it, for 30 frames at
    // most, and checks it in the first frame it exists, before it has fallen far.
    for (int i = 0; i < 30 && !s.Car(); ++i)
        s.Frame();
    Object* car = s.Car();
    ASSERT_NE(car, nullptr);
    // The hero stands at x = 10 facing +X, so 16 means 6 m ahead; z stays at 10.
    EXPECT_NEAR(car->transform().position().x, 16, 1e-3f);
    EXPECT_NEAR(car->transform().position().y, 0.3f, 0.01f) << "0.3 m over the ground, falling to it";
    EXPECT_NEAR(car->transform().position().z, 10, 1e-3f);
    EXPECT_NEAR(glm::dot(car->transform().forward(), eng::kRight), 1, 1e-4f);
    // The content creates the body kinematic, so a false here shows that the dialer woke it
    // through rb().
    EXPECT_FALSE(car->Get<eng::RigidBody>()->isKinematic);
    s.Step(0.65);
    EXPECT_EQ(s.dial->text, "");
    EXPECT_EQ(s.status->text, "");
    EXPECT_FALSE(s.dialer->isDialing);
    EXPECT_TRUE(s.digits[5]->Press());
}

TEST(MobilePhoneDialer, RefusalsShowWhyAndClearTheCode) {
    struct Case {
        const char* code;
        const char* status;
        bool withDatabase;
        const char* codeAfter;
    };
    // The three cases fail at different points: 555 is in no category, 999 is listed but has
    // nothing to create, and 42 meets no database at all. The last one keeps its code, so the user
    // need not type it again.
    for (Case c : {Case{"555", "Invalid Cheat Code", true, ""},
                   {"999", "Prefab Missing", true, ""},
                   {"42", "Database Missing", false, "42"}}) {
        DialerScene s(c.withDatabase);
        s.Dial(c.code);
        s.call->Press();
        // Just over the 1.5 s of dialling, so the refusal is on show. The 0.75 s that follow
        // outlast it.
        s.Step(1.6);
        EXPECT_EQ(s.status->text, c.status) << c.code;
        s.Step(0.75);
        EXPECT_EQ(s.status->text, "") << c.code;
        EXPECT_EQ(s.dialer->currentCode, c.codeAfter) << c.code;
        EXPECT_FALSE(s.dialer->isDialing);
        EXPECT_EQ(s.Car(), nullptr);
    }
}

TEST(MobilePhoneDialer, EditingAndAnEmptyCall) {
    DialerScene s;
    s.call->Press();
    EXPECT_EQ(s.status->text, "Enter Cheat Code");
    EXPECT_FALSE(s.dialer->isDialing);
    s.Dial("907");
    // The first digit also wipes the prompt left by the empty call.
    EXPECT_EQ(s.status->text, "");
    s.dialer->Backspace();
    EXPECT_EQ(s.dial->text, "90");
    s.dialer->ClearCode();
    // Backspace on an empty code must do nothing rather than remove a character that is not there.
    s.dialer->Backspace();
    EXPECT_EQ(s.dial->text, "");
}

TEST(MobilePhoneDialer, SwitchedOffMidCallThePadComesBackToLife) {
    DialerScene s;
    s.Dial("1234");
    s.call->Press();
    // A third of the way through the dialling, so the call is still pending when the pad goes off.
    s.Step(0.5);
    s.dialer->object().SetActive(false);
    s.dialer->object().SetActive(true);
    EXPECT_FALSE(s.dialer->isDialing);
    EXPECT_EQ(s.status->text, "");
    EXPECT_TRUE(s.digits[1]->Press());
    // Longer than the second that was left of the call. No car may come, as switching off has to
    // cancel the call and not just pause it.
    s.Step(2);
    EXPECT_EQ(s.Car(), nullptr);
}

TEST(MobilePhoneCheatCodePanel, ATabListsItsVehiclesAndAnEmptyOrMissingKindClearsTheList) {
    eng::test::SceneFixture s;
    CheatCodeDatabase& db = Catalogue(s);
    Object& panelObject = s.CreateInactive("Codes");
    auto& panel = panelObject.Add<MobilePhoneCheatCodePanel>();
    panel.database.Reset(&db);
    Object& list = s.CreateInactive("List", &panelObject);
    panel.cheatCodePanel.Reset(&list);
    panel.cheatCodeBarParent.Reset(&list.transform());
    // The row is a template: it stays inactive outside the list, and the panel makes its rows from
    // it.
    Object& row = s.CreateInactive("Row");
    auto& bar = row.Add<CheatCodeBarUi>();
    bar.CheatItemNameText.Reset(&s.Create("Name", &row).Add<eng::UiText>());
    bar.CheatItemCodeText.Reset(&s.Create("Code", &row).Add<eng::UiText>());
    panel.cheatcodebarPrefab.Reset(&bar);
    auto& carTab = s.Create("CarTab", &panelObject).Add<eng::UiButton>();
    panel.CarCheatBtn.Reset(&carTab);
    panelObject.SetActive(true);
    s.Frame();

    carTab.Press();
    ASSERT_EQ(panel.activeCheatCodeBars.size(), 3u);
    EXPECT_TRUE(list.activeSelf());
    EXPECT_EQ(panel.activeCheatCodeBars[0]->CheatItemNameText->text, "Sedan");
    // Shown as stored, spaces included; trimming belongs to the lookup and not to the list.
    EXPECT_EQ(panel.activeCheatCodeBars[0]->CheatItemCodeText->text, "Code :<color=yellow> 1234 </color>");
    panel.ShowCategory(PlayerVehicleType::Tank);
    // Gives the old rows a frame to be freed; until then they may still count as children of the
    // list.
    s.Frame();
    EXPECT_EQ(panel.activeCheatCodeBars.size(), 2u);
    EXPECT_EQ(list.children().size(), 2u) << "the old rows are gone";
    // Two ways to have nothing to show: Helicopter has a category without vehicles, Bike has no
    // category at all.
    for (PlayerVehicleType empty : {PlayerVehicleType::Helicopter, PlayerVehicleType::Bike}) {
        panel.ShowCategory(empty);
        s.Frame();
        EXPECT_TRUE(panel.activeCheatCodeBars.empty());
        EXPECT_TRUE(list.children().empty());
    }
}

TEST(MobilePhoneHomeScreen, BatteryColoursAndTextFollowTheLevelAndTheNetworkItsReach) {
    eng::test::SceneFixture s;
    auto& platform = s.Create("Platform").Add<services::local::LocalPlatform>();
    Object& screen = s.CreateInactive("Home");
    auto& home = screen.Add<MobilePhoneHomeScreen>();
    auto& fill = s.Create("Fill", &screen).Add<eng::UiImage>();
    auto& percent = s.Create("Percent", &screen).Add<eng::UiText>();
    auto& network = s.Create("Network", &screen).Add<eng::UiText>();
    Object& charging = s.Create("Charging", &screen);
    Object& wifi = s.Create("Wifi", &screen);
    Object& none = s.Create("NoNetwork", &screen);
    home.BatteryFiller.Reset(&fill);
    home.batteryPercentage.Reset(&percent);
    home.NetworkText.Reset(&network);
    home.ChargingIcon.Reset(&charging);
    home.WifiIcon.Reset(&wifi);
    home.NoNetworkIcon.Reset(&none);
    screen.SetActive(true);

    const eng::Color red{1, 0, 0, 1}, orange{1, 0.55f, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        float level;
        const char* text;
        eng::Color color;
    };
    // The levels sit on both sides of each limit: 0.15 is still red, 0.16 to 0.30 orange, and
    // green begins above 0.30.
    for (Case c : {Case{0.15f, "15%", red}, {0.16f, "16%", orange}, {0.30f, "30%", orange}, {0.31f, "31%", green}}) {
        platform.batteryLevel = c.level;
        home.UpdateBattery();
        EXPECT_EQ(percent.text, c.text);
        EXPECT_EQ(fill.color, c.color) << c.text;
        EXPECT_FLOAT_EQ(fill.fillAmount, c.level);
    }
    // A level of -1 is shown as a full battery, and the charging icon stays off although the
    // status says "Charging".
    platform.batteryLevel = -1;
    platform.batteryStatus = "Charging";
    home.UpdateBattery();
    EXPECT_EQ(percent.text, "100%");
    EXPECT_FALSE(charging.activeSelf());

    platform.reachability = services::local::Reachability::NotReachable;
    s.Step(1.1);  // the screen refreshes itself every second
    EXPECT_EQ(network.text, "No Service");
    EXPECT_TRUE(none.activeSelf());
    EXPECT_FALSE(wifi.activeSelf());
}

TEST(MobilePhoneOpenClose, SlidesUpAndDownOnItsButtonIgnoringPressesMidSlide) {
    eng::test::SceneFixture s;
    // The slide is a tween, so without this module the panel would have nothing to move it.
    s.world.AddModule(std::make_unique<eng::Tweens>(s.world));
    Object& root = s.CreateInactive("Phone");
    auto& slide = root.Add<MobilePhoneOpenClose>();
    Object& button = s.Create("PhoneBtn", &root);
    button.Add<eng::UiButton>();
    Object& panel = s.Create("Panel", &root);
    auto& rect = panel.Add<eng::UiRect>();
    Object& blocker = s.Create("Blocker", &root);
    slide.MobilePhoneBtn.Reset(&button);
    slide.MobilePhonePanel.Reset(&panel);
    slide.MobilePhoneScreenBlocker.Reset(&blocker);
    root.SetActive(true);
    s.Frame();
    // Starting shut puts the panel 900 units down at once, without a slide.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -900);
    EXPECT_FALSE(blocker.activeSelf());

    slide.TogglePhone();
    s.Step(0.1);
    // If this call counted, the phone would turn round and the checks below would find it shut.
    slide.TogglePhone();  // mid-slide: ignored
    // Press returning false shows that the button itself is locked during a slide, besides
    // TogglePhone ignoring the call.
    EXPECT_FALSE(button.Get<eng::UiButton>()->Press());
    s.Step(0.3);
    EXPECT_TRUE(slide.isPhoneOpen);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0);
    EXPECT_TRUE(blocker.activeSelf());

    EXPECT_TRUE(button.Get<eng::UiButton>()->Press());
    s.Step(0.4);
    EXPECT_FALSE(slide.isPhoneOpen);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -900);
    EXPECT_FALSE(blocker.activeSelf());
    EXPECT_TRUE(panel.activeSelf()) << "the phone waits below the screen";
}

}  // namespace
}  // namespace OpenWorldZorv
