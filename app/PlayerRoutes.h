#pragma once
// The scripted player's routes, one file each: what a player does on one screen or family of
// screens, through their own buttons. ScriptedPlayer.cpp plays them in the order of a session.
#include <memory>
#include <string>
#include <vector>

#include "app/PlayerKit.h"
#include "framework/architecture/IArchitecture.h"
#include "framework/events/IUnregister.h"

namespace Game::Runtime {
class CombatPrepareModle;
class CustomLevelView;
class MainDungeonViewController;
} // namespace Game::Runtime

namespace App::Play {

struct PlayerState;
using Registrations = std::vector<Lumo::Event::UnregisterPtr>;

// Tutorial (PlayerTutorial.cpp). Each is true while its overlay takes the frame.
bool FollowGuide();
bool ConfirmNewComerPrompt();
bool IsContinueButton(Game::Runtime::CustomLevelView* story, Engine::Button* button);

// Chapter runs and battles (PlayerChapter.cpp).
void WatchBattles(PlayerState& s);
std::string LevelName(const PlayerState& s);
void EnterChapter(PlayerState& s);
// True when this session plays the elite chapter rather than the main line.
bool WantsElite(const PlayerState& s);
// The run's end as the log and the session's summary count it.
void ReportRunEnd(PlayerState& s);
// The popups and dialogs over the run; true when the frame went to one of them.
bool StepRunPopups(PlayerState& s);
// The bonds the run's team has opened, "career level L (n heroes), ..."; empty when none.
std::string TeamBonds(const Game::Runtime::CombatPrepareModle& run);
// The recruit phase: buys the affordable heroes and challenges.
void StepRecruit(PlayerState& s);
// In battle: the time scale, the stick and giving up a stalled battle.
void SteerBattle(PlayerState& s);

// The hub's modes (PlayerHub.cpp): true when the frame went to a tap or to the end.
bool StepChallenges(PlayerState& s);

// Home (PlayerHome.cpp).
bool PressHomeStart();
Engine::Task<> TourHome();
// The home screen's pass-reward lists of both modes, each played through its own buttons.
Engine::Task<> PlayPassRewards();
Engine::Task<> CloseGiftPopupsAsTheyShow();
Engine::Task<> CloseTaskFingerCuesAsTheyShow();
Engine::Task<> IdleBoxAtHome(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> MopUpAtHome();
Engine::Task<> ClaimTasksAtHome();
Engine::Task<> VisitProfileAndSettings(Lumo::Architecture::IArchitecture* arch);

// Profile (PlayerProfile.cpp). On the personalisation hub: rename, the head portrait, the skin.
Engine::Task<> UseProfileHub(Lumo::Architecture::IArchitecture* arch);
// On the settings dialog: a visitor binds a TapTap account with its button.
Engine::Task<> BindInSettings();
// At home: the notice button's popup, read and closed.
Engine::Task<> ReadNotice();

// Growth (PlayerHeroes.cpp, PlayerMartial.cpp, PlayerArtifacts.cpp).
void FollowHeroGrowth(Lumo::Architecture::IArchitecture* arch, Registrations& registrations);
Engine::Task<> VisitAssistantAndMeridians(Lumo::Architecture::IArchitecture* arch);
// From the home screen through the equipment tab, back on the home tab (PlayerManuals.cpp): the
// manuals levelled on CheatsView; once inherit is open, the inherit button.
Engine::Task<> LevelManuals(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> InheritFromEquipTab(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> UseMartialStudies(Lumo::Architecture::IArchitecture* arch);
// The martial-studies pages (PlayerMartialPages.cpp), each on its page once it is open: the study
// page's tier jump and auto study; the slot page's one-key buttons, bonus summary and
// decompositions; the store tab's purchase.
Engine::Task<> JumpTierAndAutoStudy(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> UseSlotPageButtons(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> BuyAtMartialStore(Lumo::Architecture::IArchitecture* arch);
// Waits for the confirm dialog a button opened, logs it and confirms; false when none opened.
Engine::Task<bool> ConfirmAlert();
Engine::Task<> UseArtifactScreens(Lumo::Architecture::IArchitecture* arch);

// Equipment (PlayerEquipment.cpp).
void UseWonManual(Lumo::Architecture::IArchitecture* arch, Registrations& registrations);
Engine::Task<> EquipmentTab(Lumo::Architecture::IArchitecture& arch, Registrations& registrations);
// The martial-study slot page's one-key wear and take-off (PlayerEquipmentOneKey.cpp).
Engine::Task<> OneKeyBooks(Lumo::Architecture::IArchitecture* arch);

// Activities (PlayerActivities.cpp).
Engine::Task<> VisitActivityHall(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> VisitHomeOffers(Lumo::Architecture::IArchitecture* arch);
// On the open hall (PlayerActivityHall.cpp): the free stamina, the wish target, the treasure
// exchange and the recharge rewards.
Engine::Task<> UseHallPanels(Lumo::Architecture::IArchitecture* arch);

// Store and shop (PlayerShop.cpp).
Engine::Task<> BuyTianXiaGoodAtStore(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> VisitShop(Lumo::Architecture::IArchitecture* arch);

// Payments (PlayerPayments.cpp). `done` is set at the end, however it ends.
Engine::Task<> BuyFirstPassTrack(Lumo::Architecture::IArchitecture* arch, std::shared_ptr<bool> done);
Engine::Task<> VisitGrowthFund(Lumo::Architecture::IArchitecture* arch);
// Purchases (PlayerPurchases.cpp): the paid offers not bought yet, a few a session; on the
// competition's main view, its ZodEzu track once.
Engine::Task<> BuyPaidOffers(Lumo::Architecture::IArchitecture* arch);
Engine::Task<> BuyZodEzuTrack();
// Taps `buy` and pays through the screens; true when one order was granted exactly once.
Engine::Task<bool> PayThroughScreens(Engine::Button* buy, std::string what);

// The shop's and the store's other entries, a share of them each session (PlayerShopPages.cpp).
Engine::Task<> VisitShopEntries(Lumo::Architecture::IArchitecture* arch);

// Competition (PlayerCompetition.cpp).
// The hub's competition entry; true when the frame went to a tap or to a line of the log.
bool VisitCompetition(PlayerState& s, Game::Runtime::MainDungeonViewController& hub);
Engine::Task<> VisitCompetitionViews(std::shared_ptr<bool> done);
// From the competition's main view (PlayerCompetitionPlay.cpp): the session's challenges, then
// the ZodEzu order's level, pick and claims.
Engine::Task<> ChallengeRivals();
Engine::Task<> PlayZodEzuOrder();

} // namespace App::Play
