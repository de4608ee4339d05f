/*
 * Draws the game's flat interface pictures and hands each one to Output under a fixed resource
 * path. bakeSprites runs one function per group of pictures, and these share nothing but the fonts
 * and the output. The pattern inside repeats: a small table of paths, labels and colours, a fresh
 * canvas per picture, shapes painted back to front, then out.sprite. Coordinates are canvas pixels
 * with y growing downwards, so later shapes cover earlier ones and positions must be reworked if a
 * canvas size changes.
 */
#include "tools/bake_assets/Sprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace bake {

namespace {

using namespace palette;

// Bakes three families of panels: small dialogs with a title and body line, backings of varying
// size, and large title-only panels. Text that changes during play is left out, so the space under
// the title stays empty on purpose.
void dialogs(const Fonts& f, Output& out) {
    struct Dialog {
        const char* path;
        const char* title;
        const char* body;
        Color accent;
    };
    const std::vector<Dialog> list = {
        {"2D/Dialogs/Loading", "LOADING", "Cargo is being loaded", blue},
        {"2D/Dialogs/Unloading", "UNLOADING", "Cargo is being unloaded", blue},
        {"2D/Dialogs/GasStation", "GAS STATION", "Refuelling the engine", amber},
        {"2D/Dialogs/SleepingPoint", "SLEEPING POINT", "The crew rests here", blue},
        {"2D/Dialogs/RepairShop", "REPAIR SHOP", "Repairing the train", green},
        // The objective bar: the title only; the objective itself is a text drawn on top.
        {"2D/Dialogs/objective", "OBJECTIVE", "", amber},
    };
    for (const Dialog& d : list) {
        Canvas c(512, 192);
        titledPanel(c, f, d.title, d.body, d.accent);
        out.sprite(d.path, c);
    }
    // The checklist dialog's backing (its rows are the "2D/CheckList/" pictures drawn over it) and the
    // briefing panel before a level (the objective sentence and the two buttons are drawn over it).
    // The pause background carries the title in its top band: the level's objective and the buttons
    // are drawn over the rest.
    struct Backing {
        const char* path;
        const char* title;
        int width, height;
        Color accent;
    };
    // The rows differ in size, so the title's centre and its fitting width are worked out from the
    // width: at 320 wide it is centred on 160 and may take about 275 pixels, at 800 it may take
    // 688.
    for (const Backing& b : std::vector<Backing>{{"2D/Dialogs/checkList", "CHECKLIST", 320, 400, blue},
                                                 {"2D/Dialogs/objectiveScreen", "MISSION BRIEFING", 800, 450, amber},
                                                 {"2D/Game Pause/pauseBg", "GAME PAUSED", 768, 432, blue}}) {
        Canvas c(b.width, b.height);
        panel(c, 0, 0, static_cast<float>(b.width), static_cast<float>(b.height), b.accent);
        f.bold.drawFitted(c, b.title, static_cast<float>(b.width) / 2, 62, 44, static_cast<float>(b.width) * 0.86f,
                          white);
        out.sprite(b.path, c);
    }

    struct Result {
        const char* path;
        const char* title;
        Color accent;
    };
    // These share one size and layout and differ only in path, title and accent, so a new
    // title-only panel needs just another row.
    for (const Result& r : std::vector<Result>{{"2D/Result/levelComplete", "LEVEL COMPLETE", green},
                                               {"2D/Result/levelFailed", "LEVEL FAILED", red},
                                               {"2D/Result/timeUp", "TIME UP", amber},
                                               {"2D/Result/gameOver", "GAME OVER", red},
                                               {"2D/Rewards/dailyReward", "DAILY REWARD", amber},
                                               {"2D/Rewards/loginReward", "LOGIN REWARD", amber},
                                               {"2D/Dialogs/lockedLevel", "LEVEL LOCKED", red},
                                               {"2D/Dialogs/notEnoughCash", "NOT ENOUGH CASH", red},
                                               {"2D/Dialogs/unlockGun", "UNLOCK GUN?", amber},
                                               {"2D/Dialogs/recommendation", "STRONGER GUN ADVISED", amber},
                                               {"2D/Dialogs/help", "HOW TO PLAY", blue},
                                               {"2D/Dialogs/rateUs", "ENJOYING THE RIDE?", amber}}) {
        Canvas c(768, 432);
        panel(c, 0, 0, 768, 432, r.accent);
        // Centred on 384, half of 768; the 680 limit keeps a long title such as "STRONGER GUN
        // ADVISED" 44 pixels away from either side.
        f.bold.drawFitted(c, r.title, 384, 70, 56, 680, white);
        out.sprite(r.path, c);
    }
}

void gameplayButtons(const Fonts& f, Output& out) {
    // Fire button: the largest touch target, bottom right.
    for (bool pressed : {false, true}) {
        Canvas c(224, 224);
        roundButton(c, red, pressed);
        // The sight is centred on (112, 100), above the middle of the 224-pixel button, which
        // leaves room for the label at y 168. It does not move in the pressed picture; only the
        // button beneath it changes.
        c.ring(112, 100, 34, 7, Paint::solid(white));
        c.line(112, 54, 112, 146, 6, Paint::solid(white));
        c.line(66, 100, 158, 100, 6, Paint::solid(white));
        f.bold.draw(c, "FIRE", 112, 168, 30, white);
        out.sprite(pressed ? "2D/GamePlay/Race2" : "2D/GamePlay/Race", c);
    }
    // "Break" shows while the train stands (press to run), "Break2" while it runs (press to brake).
    {
        Canvas c(160, 160);
        roundButton(c, green, false);
        // The triangle sits 4 pixels right of the centre line at 80, while the label below is
        // centred on it exactly.
        arrowHead(c, 84, 68, 52, 1, white);
        f.bold.draw(c, "RUN", 80, 118, 26, white);
        out.sprite("2D/GamePlay/Break", c);
    }
    {
        Canvas c(160, 160);
        roundButton(c, amber, false);
        // The two bars cover x 56 to 72 and 88 to 104, so they are mirrored about the centre at 80
        // with a gap of 16.
        c.roundedRect(56, 44, 16, 48, 4, Paint::solid(white));
        c.roundedRect(88, 44, 16, 48, 4, Paint::solid(white));
        f.bold.draw(c, "BRAKE", 80, 118, 24, white);
        out.sprite("2D/GamePlay/Break2", c);
    }
    // The weapon switch button shows the weapon it switches to.
    struct Switch {
        const char* path;
        const char* label;
        GunShape gun;
    };
    // The inner braces fill GunShape in field order: barrels, length, heavy, body. The first row
    // is a six-barrelled gun without a mount, the second a long twin-barrelled one with the shield
    // and tripod.
    for (const Switch& s : std::vector<Switch>{{"2D/Update/gatling", "GATLING", {6, 0.55f, false, steel}},
                                               {"2D/Update/antiair-craft", "ANTI-AIR", {2, 0.9f, true, olive}}}) {
        Canvas c(160, 160);
        roundButton(c, blue, false);
        // The box spans x 28 to 132 and y 36 to 100, centred across the button and clear of the
        // label at y 118.
        gunSilhouette(c, 28, 36, 104, 64, s.gun);
        f.bold.drawFitted(c, s.label, 80, 118, 20, 110, white);
        out.sprite(s.path, c);
    }
}

void hud(const Fonts& f, Output& out) {
    // White, so code can tint it red over an enemy and white elsewhere.
    {
        Canvas c(128, 128);
        // The four lines run from 8 pixels inside the edge across the ring and stop 20 pixels
        // short of the centre, leaving the target visible around the small dot.
        c.ring(64, 64, 40, 5, Paint::solid(white));
        c.line(64, 8, 64, 44, 4, Paint::solid(white));
        c.line(64, 84, 64, 120, 4, Paint::solid(white));
        c.line(8, 64, 44, 64, 4, Paint::solid(white));
        c.line(84, 64, 120, 64, 4, Paint::solid(white));
        c.circle(64, 64, 4, Paint::solid(white));
        out.sprite("2D/HUD/crosshair", c);
    }
    {
        // Scope view: black all round with a clear lens and fine cross lines.
        Canvas c(512, 512);
        c.fill(Paint::solid(Color::hex(0x000000)));
        // The lens is drawn only to borrow its antialiased edge: its alpha becomes a mask for the
        // black surround.
        Canvas lens(512, 512);
        lens.circle(256, 256, 240, Paint::solid(white));
        std::vector<std::uint8_t> mask = lens.rgba8();
        Canvas scope(512, 512);
        // Each pixel gets black at one minus the lens alpha, read from the fourth byte of its RGBA
        // group. In a corner the mask is 0 and the black is opaque; at the centre it is 255 and
        // the pixel stays clear; along the circle values in between keep the edge smooth.
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                scope.blendPixel(x, y, Color::hex(0x000000),
                                 1.0f - static_cast<float>(mask[(static_cast<std::size_t>(y) * 512 + x) * 4 + 3]) / 255.0f);
        // The lines run from 16 to 496, which is 256 plus or minus the lens radius of 240, so they
        // end at the rim. The ring goes on last and covers both their ends and the edge of the
        // mask.
        scope.line(256, 16, 256, 496, 2, Paint::solid(Color::hex(0x000000, 0.8f)));
        scope.line(16, 256, 496, 256, 2, Paint::solid(Color::hex(0x000000, 0.8f)));
        scope.ring(256, 256, 240, 6, Paint::solid(Color::hex(0x202020)));
        out.sprite("2D/HUD/scope", scope);
    }
    {
        Canvas c(256, 256);
        c.circle(128, 128, 124, Paint::solid(backing));
        c.ring(128, 128, 118, 5, Paint::solid(white.withAlpha(0.6f)));
        // The direction serves as both offset and heading: -1 puts an arrow at x 36 pointing left,
        // 1 puts one at x 220 pointing right. arrowHead has no vertical form, so the up and down
        // arrows are polygons.
        for (int d : {-1, 1}) {
            arrowHead(c, 128 + static_cast<float>(d) * 92, 128, 22, d, white.withAlpha(0.6f));
        }
        c.polygon({{128, 24}, {110, 46}, {146, 46}}, Paint::solid(white.withAlpha(0.6f)));
        c.polygon({{128, 232}, {110, 210}, {146, 210}}, Paint::solid(white.withAlpha(0.6f)));
        out.sprite("2D/HUD/stickBase", c);
    }
    {
        Canvas c(128, 128);
        // The gradient runs from y 4 to 124, the exact top and bottom of a circle of radius 60
        // centred on 64, so both end colours are reached on the knob.
        c.circle(64, 64, 60, Paint::vertical(white, Color::hex(0xB0BEC5), 4, 124));
        c.ring(64, 64, 56, 4, Paint::solid(blue));
        out.sprite("2D/HUD/stickKnob", c);
    }
    // Bars: a frame drawn over an empty track, and a fill the code scales by the amount.
    struct Bar {
        const char* name;
        const char* label;
        Color fillFrom;
        Color fillTo;
    };
    // Each row gives two files of equal size, for example healthBar and healthFill. Equal size and
    // corner radius let the two line up when laid over each other.
    for (const Bar& b : std::vector<Bar>{{"health", "HEALTH", red, green}, {"time", "TIME", amber, amber}}) {
        Canvas frame(512, 64);
        frame.roundedRect(0, 0, 512, 64, 20, Paint::solid(backing));
        frame.roundedRectOutline(4, 4, 504, 56, 18, 3, Paint::solid(white.withAlpha(0.8f)));
        // With Align::Left the x of 20 is where the text begins, not its centre.
        f.bold.draw(frame, b.label, 20, 32, 22, white, Align::Left);
        out.sprite(std::string("2D/HUD/") + b.name + "Bar", frame);
        Canvas fill(512, 64);
        // The gradient covers the full 512 pixels, so health goes from red at the left end to
        // green at the right; time uses the same colour twice and comes out flat.
        fill.roundedRect(0, 0, 512, 64, 20, Paint::linear(b.fillFrom, b.fillTo, {0, 0}, {512, 0}));
        out.sprite(std::string("2D/HUD/") + b.name + "Fill", fill);
    }
    {
        // Left without text, unlike the "objective" dialog, which has its title baked in.
        Canvas c(512, 96);
        panel(c, 0, 0, 512, 96, amber);
        out.sprite("2D/HUD/objectiveBar", c);
    }
    // `kind` picks the glyph below: 0 is two pause bars, 1 a question mark, and any other value
    // the magnifying glass.
    struct Icon {
        const char* path;
        int kind;
    };
    for (const Icon& i : std::vector<Icon>{{"2D/HUD/pause", 0}, {"2D/HUD/help", 1}, {"2D/HUD/zoom", 2}}) {
        Canvas c(128, 128);
        roundButton(c, blue, false);
        if (i.kind == 0) {
            c.roundedRect(44, 38, 14, 52, 4, Paint::solid(white));
            c.roundedRect(70, 38, 14, 52, 4, Paint::solid(white));
        } else if (i.kind == 1) {
            f.bold.draw(c, "?", 64, 64, 64, white);
        } else {
            c.ring(58, 58, 22, 7, Paint::solid(white));
            // The handle starts where the ring's diagonal ends: 58 + 22 × 0.707 is about 73.6, so
            // a line from (74, 74) joins it without a gap.
            c.line(74, 74, 94, 94, 10, Paint::solid(white));
        }
        out.sprite(i.path, c);
    }
    {
        // Warning over an enemy that is firing: amber triangle with an exclamation mark.
        Canvas c(128, 128);
        c.polygon({{64, 8}, {122, 116}, {6, 116}}, Paint::solid(amber));
        // A smaller, lighter triangle over the first leaves the plain amber showing as a border.
        c.polygon({{64, 22}, {110, 108}, {18, 108}}, Paint::solid(amber.mix(white, 0.15f)));
        c.roundedRect(58, 44, 12, 40, 5, Paint::solid(Color::hex(0x202020)));
        c.circle(64, 96, 7, Paint::solid(Color::hex(0x202020)));
        out.sprite("2D/HUD/warning", c);
    }
    {
        Canvas c(96, 96);
        cross(c, 48, 48, 56, 8, red);
        out.sprite("2D/HUD/hitMarker", c);
    }
    {
        // A red vignette flashed over the screen when the player is hit.
        Canvas c(256, 144);
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 256; ++x) {
                // Both offsets are scaled to run from -1 to about 1, so the distance forms an
                // ellipse that follows the wide canvas instead of a circle.
                const float dx = (static_cast<float>(x) - 128) / 128, dy = (static_cast<float>(y) - 72) / 72;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opacity is zero up to half way out, then climbs: the middle of the left edge has
                // d = 1 and gets 0.6, while the top left corner has d of about 1.41, which would
                // give 1.1 and is held at 0.85.
                c.blendPixel(x, y, red.shade(0.7f), std::clamp((d - 0.5f) * 1.2f, 0.0f, 0.85f));
            }
        out.sprite("2D/HUD/bloodFlash", c);
    }
}

// Bakes every row twice, open and done. The done picture adds "Check" to the name, so "GasStation"
// pairs with "GasStationCheck", and the label stays in place when one replaces the other.
void checklist(const Fonts& f, Output& out) {
    struct Item {
        const char* name;
        const char* label;
    };
    for (const Item& i : std::vector<Item>{{"StartPosition", "START POSITION"},
                                           {"EndingPosition", "END POSITION"},
                                           {"GasStation", "GAS STATION"},
                                           {"SleepingPoint", "SLEEPING POINT"},
                                           {"RepairShop", "REPAIR SHOP"}}) {
        for (bool done : {false, true}) {
            Canvas c(448, 96);
            c.roundedRect(0, 0, 448, 96, 24, Paint::solid(backing));
            // An open box is a faint white tint rather than nothing, so it still reads as a box
            // inside its outline.
            c.roundedRect(16, 16, 64, 64, 12, Paint::solid(done ? green : white.withAlpha(0.15f)));
            c.roundedRectOutline(16, 16, 64, 64, 12, 3, Paint::solid(white));
            if (done) tick(c, 48, 48, 44, 8, white);
            // The label starts at 100, past the box that ends at 80, and its 330-pixel limit stops
            // it at 430 on a canvas 448 wide.
            f.bold.drawFitted(c, i.label, 100, 48, 30, 330, white, Align::Left);
            out.sprite(std::string("2D/CheckList/") + i.name + (done ? "Check" : ""), c);
        }
    }
}

void levelSelection(const Fonts& f, Output& out) {
    // Banners count from 0 and include kBannerLevels, so there is one more of them than that
    // constant; the cards below begin at 1.
    for (int n = 0; n <= kBannerLevels; ++n) {
        Canvas c(512, 128);
        panel(c, 0, 0, 512, 128, amber);
        f.bold.draw(c, "LEVEL " + std::to_string(n), 256, 68, 60, white);
        out.sprite("2D/LevelSelection/Levels Text/l" + std::to_string(n), c);
    }
    // Cards: "Cards/N" is a card at rest, "Levels/N" the chosen one (amber), "Cards/N-locked" greyed
    // with a padlock.
    for (int n = 1; n <= kCardLevels; ++n) {
        const std::string num = std::to_string(n);
        // Look 0 is the card at rest, 1 the chosen one and 2 the locked one. Looks 0 and 2 share a
        // folder, and only the "-locked" suffix keeps the second from overwriting the first.
        for (int look = 0; look < 3; ++look) {
            Canvas c(192, 192);
            const Color fill = look == 1 ? amber : blue;
            c.roundedRect(0, 0, 192, 192, 32, Paint::solid(backing));
            c.roundedRect(10, 10, 172, 172, 26, Paint::vertical(fill.mix(white, 0.2f), fill.shade(0.8f), 10, 182));
            c.roundedRectOutline(10, 10, 172, 172, 26, look == 1 ? 6.0f : 3.0f, Paint::solid(white));
            f.bold.draw(c, num, 96, 86, 84, white);
            f.bold.draw(c, "LEVEL", 96, 152, 26, white.withAlpha(0.9f));
            if (look == 2) {
                // Greying acts on what is already painted, so the padlock has to come after it to
                // stay bright white.
                c.greyOut(1.0f, 0.6f);
                padlock(c, 96, 96, 96, white);
            }
            const char* path = look == 0 ? "2D/LevelSelection/Cards/" : look == 1 ? "2D/LevelSelection/Levels/" : "2D/LevelSelection/Cards/";
            out.sprite(path + num + (look == 2 ? "-locked" : ""), c);
        }
        Canvas preview(512, 288);
        // Variants count from 0, so level 1 shows variant 0. Level and variant move together,
        // which keeps a level's picture the same from bake to bake.
        landscape(preview, n - 1);
        // The tag spans x 16 to 192 and y 16 to 72; the text is centred on its middle, (104, 44).
        preview.roundedRect(16, 16, 176, 56, 16, Paint::solid(backing));
        f.bold.draw(preview, "LEVEL " + num, 104, 44, 30, white);
        out.sprite("2D/LevelSelection/images/level-" + num, preview);
    }
    {
        // One picture stands for any locked level, so it carries no number. It reuses the
        // landscape of level 1, greyed before the padlock and text are added.
        Canvas c(512, 288);
        landscape(c, 0);
        c.greyOut(1.0f, 0.5f);
        padlock(c, 256, 130, 128, white);
        f.bold.draw(c, "LOCKED", 256, 236, 44, white);
        out.sprite("2D/LevelSelection/images/level-imge-LOCKED", c);
    }
    {
        Canvas c(128, 128);
        c.circle(64, 64, 60, Paint::solid(backing));
        padlock(c, 64, 68, 80, white);
        out.sprite("2D/LevelSelection/lock", c);
    }
}

// Derives each gun's look from its number alone, then bakes it open and locked. Both versions use
// the same shape, so unlocking a gun does not change its outline.
void guns(const Fonts& f, Output& out) {
    for (int n = 1; n <= kGuns; ++n) {
        // Stronger guns get more barrels, a longer reach and, from gun 6 on, the heavy mount.
        GunShape shape;
        // Integer arithmetic spreads 1 to 6 barrels over the range: gun 1 gives 1 + 0, gun kGuns
        // gives 1 + 5. Multiplying before dividing matters, as (n - 1) / (kGuns - 1) alone would
        // be 0 until the last gun. kGuns must be greater than 1.
        shape.barrels = 1 + (n - 1) * 5 / (kGuns - 1);
        // Grows from 0.35 by 0.065 a gun, so gun 6 has 0.675. GunShape expects at most 1, which
        // this reaches at gun 11.
        shape.length = 0.35f + 0.065f * static_cast<float>(n - 1);
        shape.heavy = n >= 6;
        // Colours repeat every three guns: 1 is steel, 2 darkened sand, 3 olive, then 4 is steel
        // again.
        shape.body = n % 3 == 0 ? olive : n % 3 == 1 ? steel : sand.shade(0.8f);
        for (bool locked : {false, true}) {
            Canvas c(512, 256);
            panel(c, 0, 0, 512, 256, blue);
            gunSilhouette(c, 40, 40, 432, 150, shape);
            f.bold.draw(c, "Gun " + std::to_string(n), 256, 216, 36, white);
            if (locked) {
                // The name is greyed along with the gun, since both are already painted; only the
                // padlock keeps its full white.
                c.greyOut(1.0f, 0.55f);
                padlock(c, 256, 110, 110, white);
            }
            out.sprite("2D/Guns/gun-" + std::to_string(n) + (locked ? "-locked" : ""), c);
        }
    }
}

// Bakes the title, the menu background, the labelled buttons and the two round arrows.
void menus(const Fonts& f, Output& out) {
    {
        Canvas c(1024, 224);
        panel(c, 0, 0, 1024, 224, trainGreen.mix(white, 0.2f));
        f.bold.draw(c, "GUNRAIL", 512, 112, 140, cream);
        out.sprite("2D/Menu/title", c);
    }
    {
        Canvas c(640, 360);
        landscape(c, 1);
        out.sprite("2D/Backgrounds/menu", c);
    }
    struct Button {
        const char* name;
        const char* label;
        Color fill;
    };
    // The first string becomes the file name under "2D/Buttons/", the second is the visible text.
    // They can differ, as with "skip" and "SKIP LEVEL", so rewording a label leaves the resource
    // path alone.
    const std::vector<Button> buttons = {
        {"play", "PLAY", green},          {"back", "BACK", blue},        {"next", "NEXT", green},
        {"restart", "RESTART", amber},    {"home", "HOME", blue},        {"ok", "OK", green},
        {"yes", "YES", green},            {"no", "NO", red},             {"select", "SELECT", green},
        {"skip", "SKIP LEVEL", amber},    {"begin", "BEGIN", green},     {"resume", "RESUME", green},
        {"unlock", "UNLOCK", amber},      {"drive", "DRIVE", green},     {"career", "CAREER", blue},
        {"practice", "PRACTICE", blue},   {"driving", "DRIVING", blue},  {"rateUs", "RATE US", amber},
        {"moreGames", "MORE GAMES", blue}, {"claim", "CLAIM", green},    {"watchVideo", "WATCH VIDEO", amber},
        {"quit", "QUIT", red},            {"menu", "MENU", blue},        {"privacy", "PRIVACY", blue},
        {"accept", "ACCEPT", green},
    };
    for (const Button& b : buttons) {
        Canvas c(320, 112);
        labelButton(c, f, b.label, b.fill);
        out.sprite(std::string("2D/Buttons/") + b.name, c);
    }
    for (int dir : {-1, 1}) {
        Canvas c(128, 128);
        roundButton(c, blue, false);
        // The arrow is moved 4 pixels the way it points, to x 60 or 68, so its weight looks
        // centred in the round button.
        arrowHead(c, 64 + static_cast<float>(dir) * 4, 64, 56, dir, white);
        out.sprite(dir < 0 ? "2D/Buttons/left" : "2D/Buttons/right", c);
    }
}

// Bakes the 128-pixel icons. The local helper owns the canvas and the writing, so each entry
// supplies only a path and a function that paints.
void icons(const Fonts& f, Output& out) {
    const auto icon = [&out](const char* path, auto draw) {
        Canvas c(128, 128);
        draw(c);
        out.sprite(path, c);
    };
    icon("2D/Icons/coin", [&f](Canvas& c) {
        c.circle(64, 64, 58, Paint::solid(amber.shade(0.8f)));
        // The inner disc is 10 pixels smaller in radius than the darker one beneath, which shows
        // as the coin's rim.
        c.circle(64, 64, 48, Paint::vertical(amber.mix(white, 0.3f), amber, 16, 112));
        f.bold.draw(c, "$", 64, 64, 60, amber.shade(0.6f));
    });
    icon("2D/Icons/lock", [](Canvas& c) { padlock(c, 64, 66, 100, white); });
    // Full and empty stars share position and radius and differ only in colour, so swapping them
    // causes no jump.
    icon("2D/Icons/star", [](Canvas& c) { star(c, 64, 66, 58, amber); });
    icon("2D/Icons/starEmpty", [](Canvas& c) { star(c, 64, 66, 58, white.withAlpha(0.3f)); });
    icon("2D/Icons/tick", [](Canvas& c) {
        c.circle(64, 64, 58, Paint::solid(green));
        tick(c, 64, 64, 64, 12, white);
    });
    icon("2D/Icons/close", [](Canvas& c) {
        c.circle(64, 64, 58, Paint::solid(red));
        cross(c, 64, 64, 52, 12, white);
    });
    icon("2D/Icons/heart", [](Canvas& c) {
        // Two overlapping circles make the lobes and a triangle with its tip at (64, 114) makes
        // the point; one solid colour hides the joins.
        c.circle(44, 50, 28, Paint::solid(red));
        c.circle(84, 50, 28, Paint::solid(red));
        c.polygon({{18, 60}, {110, 60}, {64, 114}}, Paint::solid(red));
    });
    for (bool on : {true, false}) {
        icon(on ? "2D/Icons/soundOn" : "2D/Icons/soundOff", [on](Canvas& c) {
            roundButton(c, blue, false);
            c.rect(30, 50, 18, 28, Paint::solid(white));
            c.polygon({{44, 50}, {70, 30}, {70, 98}, {44, 78}}, Paint::solid(white));
            if (on) {
                // Two sound waves: arcs of ±50° to the right of the speaker.
                for (float radius : {20.0f, 36.0f}) {
                    // Ten chords of 10° stand in for each arc: i = 0 covers -50° to -40° and i = 9
                    // covers 40° to 50°. The centre (70, 64) is the middle of the speaker's open
                    // side.
                    for (int i = 0; i < 10; ++i) {
                        const float a0 = (-50.0f + 10.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
                        const float a1 = a0 + 10.0f * 3.14159265f / 180.0f;
                        c.line(70 + radius * std::cos(a0), 64 + radius * std::sin(a0), 70 + radius * std::cos(a1),
                               64 + radius * std::sin(a1), 5, Paint::solid(white));
                    }
                }
            } else {
                cross(c, 88, 64, 24, 6, white);
            }
        });
    }
    icon("2D/Icons/video", [](Canvas& c) {
        c.roundedRect(10, 28, 108, 72, 16, Paint::solid(amber));
        c.polygon({{52, 44}, {84, 64}, {52, 84}}, Paint::solid(white));
    });
    icon("2D/Icons/gift", [](Canvas& c) {
        // Painted back to front: the box, the lid overlapping it by 4 pixels, the ribbon down
        // both, then two rings as the bow, 16 pixels either side of the ribbon's centre.
        c.rect(20, 52, 88, 64, Paint::solid(red));
        c.rect(14, 36, 100, 20, Paint::solid(red.mix(white, 0.2f)));
        c.rect(58, 36, 12, 80, Paint::solid(amber));
        c.ring(48, 28, 12, 6, Paint::solid(amber));
        c.ring(80, 28, 12, 6, Paint::solid(amber));
    });
}

} // namespace

// Nothing drawn in one group is used by another, so their order is free. An exception from Output
// is not caught here: it ends the run, leaving earlier files written and later groups undone.
void bakeSprites(const Fonts& fonts, Output& out) {
    dialogs(fonts, out);
    gameplayButtons(fonts, out);
    hud(fonts, out);
    checklist(fonts, out);
    levelSelection(fonts, out);
    guns(fonts, out);
    menus(fonts, out);
    icons(fonts, out);
}

} // namespace bake
