#ifndef CAVERNWRIGHT_GAME_H
#define CAVERNWRIGHT_GAME_H

#include "ActorBatch.h"
#include "ButtonList.h"
#include "ClassCard.h"
#include "Enemy.h"
#include "FrameCanvas.h"
#include "GameFont.h"
#include "GameOverScreen.h"
#include "Hero.h"
#include "Hud.h"
#include "LanguageControl.h"
#include "Languages.h"
#include "Level.h"
#include "MainMenu.h"
#include "MenuPictures.h"
#include "OptionsScreen.h"
#include "PlaybackStrip.h"
#include "Potion.h"
#include "Projectile.h"
#include "QuitDialog.h"
#include "RunPause.h"
#include "BestRunBoard.h"
#include "RunSeed.h"
#include "RunSounds.h"
#include "RecordingDeck.h"
#include "SafeStart.h"
#include "SoundSwitch.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

// What the frame loop is doing: the class menu, a run, or the game-over screen.
enum GAME_STATE : int
{
    MAIN_MENU = 0,
    PLAYING = 1,
    GAME_OVER = 3
};

// The whole game: it owns the floor, the hero, every enemy and projectile, the menu and the
// HUD, and runs the frames. The window is borrowed and must outlive the game.
class Game : public RunStepper, public LanguageControl
{
public:
    // Builds the game in the given window: the menu, the HUD, the potions, a music track
    // (not yet playing) and a first floor that the first run replaces. The best runs are kept
    // in dataFolder (empty: for this session only). Frames are drawn into the window itself,
    // or into canvas when one is given (it must outlive the game).
    Game(sf::RenderWindow* window, const std::string& dataFolder, FrameCanvas* canvas = nullptr);

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames until the window is closed. The window's events feed the held keys and the
    // focus (Input) in every state, and the menu's actions to the menu.
    void run();

    // Plays one frame of stepMicros (measured, before the cap) with the actions as Input holds
    // it: the frame is recorded when a run is on.
    // Returns the frame's step in seconds, for its animations.
    float stepFrame(std::int64_t stepMicros) { return m_deck.stepAndRecord(stepMicros, *this); }

    // RunStepper: one frame of the rules, recorded or played back.
    float stepRun(std::int64_t stepMicros) override;

    // Plays a recorded run back from its start, at the pace it was played when run() drives
    // it. Esc leaves the playback: closes the window when closeWhenLeft, else back to the menu.
    void watch(Recording recording, bool closeWhenLeft);

    // Plays the next frame of the run being played back, at once. False when no frame is left
    // to play, or the run has drifted from its recording.
    bool replayNextFrame() { return m_deck.replayNextFrame(*this, m_window->hasFocus()); }

    // Whether a recorded run is being played back, up to its last frame.
    bool isWatching() const { return m_deck.isWatching(); }

    // The run played back last, if any: whether it drifted, and its verdict.
    const RecordingReplay* getReplay() const { return m_deck.replay(); }

    // The line that tells how the last playback went.
    std::string replayVerdict() const { return m_deck.verdict(*this); }

    // RunStepper: the check of the run's state now, as recordings keep it.
    StateCheck stateCheck() const override
    {
        return StateCheck::of(m_hero, m_enemies, m_projectiles, m_level.getRoomNumber(),
                            m_enemiesKilled);
    }

    // RunStepper: whether the run has ended in the hero's death.
    bool hasRunEnded() const override { return m_state == GAME_OVER; }

    // The recording of the current or last run.
    const RecordingWriter& getRecorder() const { return m_deck.recorder(); }

    // Takes one window event, in every state: the close button, the held keys and the focus
    // (Input), the sound switch, and the menu's keys (the options' and the question before
    // quitting's while they are open).
    void handleEvent(const sf::Event& event);

    // LanguageControl: speaks language from now on (Language::choose, complaints on standard
    // error): every text of every screen, and the controls picture, are set again in it. The
    // options' language row calls it.
    void setLanguage(LANGUAGE language) override;

    // Every run of this session starts from seed.
    void fixSeed(std::uint32_t seed) { m_runSeed.fix(seed); }

    // Advances the game by dt seconds: death and descent, the shots and the potions, and
    // the work of the current state. A run stands still while paused.
    void update(float dt);

    // Draws the current state and shows the frame.
    void draw(float dt);

    // Handles one window event of the main menu: the previous and next class (Left and Right),
    // a run started with it (Return), its best run watched (V), the options opened (O) and the
    // question before quitting (Esc).
    void menuButtonsEvent(sf::Event event);

    // Takes the pads' presses of this frame that the keyboard gives as events: the mute in
    // every state, and the menu's actions in the menu; a watched recording takes none.
    void followPads();

    // Fires the class's projectile as a shooting action asks when the cooldown allows, and
    // drinks the potions their actions ask for.
    void keyboardUpdate();

    // Moves the projectiles and removes those that hit a wall, an enemy or the end of their
    // flight; a hit costs the enemy the hero's current damage.
    void updateProjectiles(float dt);

    // Lets nearby enemies hunt the hero, moves every enemy, removes and counts the dead and
    // lets the living hurt the hero on contact.
    void updateEnemy(float dt);

    // The straight-line distance between two points, in pixels.
    static double calculateDistance(sf::Vector2f a, sf::Vector2f b);

    // The time step of a frame measured from previous to now, in seconds: never negative,
    // and capped so that a stall cannot carry actors through walls or off the grid in one step.
    static float frameTime(sf::Time previous, sf::Time now);

    // Longest time step a frame may take, in seconds.
    static constexpr float MaxFrameTime = 0.1f;

    // Distance under which an enemy searches a path to the hero, in pixels.
    static constexpr double HuntDistance = 200.0;

    // What the game is showing.
    GAME_STATE getState() const { return m_state; }

    // Whether the run stands still, paused by the player or by the loss of the focus;
    // decided by each update.
    bool isPaused() const { return m_pause.isPaused(); }

    // The pause of a run.
    const RunPause& getPause() const { return m_pause; }

    // The protection of the hero's first moments on a floor.
    SafeStart& getSafeStart() { return m_safeStart; }

    // The HUD's floor, enemies-left and flask-key texts.
    const HudStatus& getHudStatus() const { return m_hud.getStatus(); }

    // The menu's picture of the keys, under the class card.
    const sf::Sprite& getControlsPicture() const { return m_menuPictures.getControls(); }

    // The menu's picture of the pad's buttons, in its place while a pad is plugged in.
    const sf::Sprite& getPadControlsPicture() const { return m_menuPictures.getPadControls(); }

    // The menu's description of the selected class.
    const ClassCard& getClassCard() const { return m_classCard; }

    // The sound effects.
    const SoundBoard& getSounds() const { return m_sounds.board(); }

    // The sounds of a run, and their volumes.
    RunSounds& getRunSounds() { return m_sounds; }
    const RunSounds& getRunSounds() const { return m_sounds; }

    // The options screen.
    const OptionsScreen& getOptions() const { return m_options; }

    // The question asked before quitting from the menu.
    const QuitDialog& getQuitDialog() const { return m_quit; }

    // The band that tells what a watched recording holds and how far it has come.
    const PlaybackStrip& getPlaybackStrip() const { return m_strip; }

    // The notice of the muted sound.
    const SoundSwitch& getSoundSwitch() const { return m_soundSwitch; }

    // Mutes or unmutes all sound, as M does: for the player's remembered choice.
    void setMuted(bool muted) { m_soundSwitch.setMuted(muted); }

    // The seed of the current or last run.
    std::uint32_t getRunSeed() const { return m_runSeed.current(); }

    // The best runs, and the game-over lines that tell of the last one.
    const BestRunBoard& getBestRuns() const { return m_bestRuns; }

    // The current floor.
    Level& getLevel() { return m_level; }

    // The player character.
    Hero& getHero() { return m_hero; }

    // The enemies alive on the floor, in creation order.
    const std::vector<std::unique_ptr<Enemy>>& getEnemies() const { return m_enemies; }

    // Enemies of the floor not yet killed; the floor is cleared at 0.
    int getEnemiesLeft() const { return m_enemiesLeft; }

    // Enemies killed in this run.
    int getEnemiesKilled() const { return m_enemiesKilled; }

    // The projectiles in flight, in firing order.
    const std::vector<std::unique_ptr<Projectile>>& getProjectiles() const { return m_projectiles; }

    // The texture id of the chosen class's projectile picture.
    int getProjectileTextureId() const { return m_projectileTextureId; }

    // The class selected in the menu.
    HERO_CLASS getSelectedClass() { return static_cast<HERO_CLASS>(m_buttonList.getIndex()); }

    // The potion of a kind.
    const Potion& getPotion(POTION_TYPE type) const { return m_potions[type]; }

    // The camera.
    const sf::View& getView() const { return m_view; }

    // How the actors of a frame are drawn.
    ActorBatch& getActorBatch() { return m_actorBatch; }

    // The HUD of a run.
    const Hud& getHud() const { return m_hud; }

    // The HUD kill count.
    const sf::Text& getKillsText() const { return m_hud.getKillsText(); }

    // The game-over title.
    const sf::Text& getGameOverText() const { return m_gameOver.getTitle(); }

    // The game-over hint to press R.
    const sf::Text& getRestartText() const { return m_gameOver.getRestartHint(); }

    // The game-over kill count.
    const sf::Text& getFinalKillsText() const { return m_gameOver.getKills(); }

    // The game-over floor number.
    const sf::Text& getFinalFloorText() const { return m_gameOver.getFloor(); }

    // The HUD picture beside the kill count.
    const sf::Sprite& getKillsIcon() const { return m_hud.getKillsIcon(); }

    // The HUD health bar, cropped to the hero's share of its hit points.
    const sf::Sprite& getHealthBar() const { return m_hud.getHealthBar(); }

    // The frame around the health bar.
    const sf::Sprite& getHealthOutline() const { return m_hud.getHealthOutline(); }

    // The black HUD strip behind the potions.
    const sf::RectangleShape& getHudBar() const { return m_hud.getStrip(); }

    // The word over a paused run.
    const sf::Text& getPauseText() const { return m_pause.getText(); }

private:
    // Starts a run with the class selected in the menu.
    void startRun();

    // Carries out what the player chose in the menu: a run, or the best run's recording.
    void followMenu(MENU_CHOICE choice);

    // Ends a run whose hero has died: the game-over screen, with the run stored among the
    // best runs.
    void endRun();

    // Ends the run's recording, by the hero's death or the window closed, and when the run
    // counts, stores it among the best runs; its recording is kept only with a record it set.
    void storeRun(bool died, bool counts);

    // Replaces a cleared floor with the next one, deeper and more crowded.
    void descend();

    // Puts the hero on the start cell of the floor.
    void placeHeroAtStart();

    // Fills every potion again.
    void refillPotions();

    // Fills the floor just generated with enemies, more of them the deeper it is.
    void populateLevel();

    // A new first floor for a new run: no enemies or projectiles of the old one, floor
    // counter back to 1, hero statistics back to their start values.
    void resetLevel();

    // Places the HUD and the game-over texts relative to the camera and refreshes their
    // numbers.
    void updateUI(float dt);

    // Draws the hero, then the enemies in creation order, then the shots, each over the ones
    // before it, advancing the walking animations as each actor's own draw does.
    void drawActors(float dt);

    // Plays the recorded frames due after wallMicros of the window's time; returns the time
    // they took in the run, for the animations.
    float replayDueFrames(std::int64_t wallMicros);

    // Shows the class menu, after a run's game-over screen or a playback.
    void showMenu();

    // Ends the playback as the viewer asks: closes the window or goes back to the menu.
    void leaveReplay();

    // Names the window the game is shown in (title in UTF-8), and any window its canvas makes
    // anew.
    void nameWindow(const std::string& title);

    sf::RenderWindow* m_window;
    FrameCanvas* m_canvas;
    sf::RenderTarget* m_target; // the window, or the canvas's target
    // Made first: everything below that writes takes it in its constructor.
    GameFont m_font;
    Level m_level;
    Hero m_hero;
    GAME_STATE m_state;
    std::vector<std::unique_ptr<Enemy>> m_enemies;
    int m_enemiesLeft;
    int m_enemiesKilled;
    std::vector<std::unique_ptr<Projectile>> m_projectiles;
    int m_projectileTextureId;
    sf::Clock m_clock;
    sf::View m_view;
    MenuPictures m_menuPictures;
    ButtonList m_buttonList;
    // One of each kind, indexed by POTION_TYPE.
    std::array<Potion, PotionKindCount> m_potions;
    ActorBatch m_actorBatch;
    Hud m_hud;
    GameOverScreen m_gameOver;
    RunPause m_pause;
    SafeStart m_safeStart;
    ClassCard m_classCard;
    RunSounds m_sounds;
    OptionsScreen m_options;
    QuitDialog m_quit;
    SoundSwitch m_soundSwitch;
    RunSeed m_runSeed;
    BestRunBoard m_bestRuns;
    RecordingDeck m_deck;
    PlaybackStrip m_strip;
    // Steers the menu's members above.
    MainMenu m_menu;
};

// The file of the track playing, read in blocks. Defined just before m_track, so that it is
// made before the music and goes after it: it outlives the music's playing.
extern SoundFileStream m_trackFile;

// The one music stream of the program.
extern sf::Music m_track;

#endif
