// Reading an open view as a player reads the screen: its buttons by what they say they are (a
// video button has "video" or "movie" in its name, a buy button "buy", a close button "close"),
// the text of its labels, and amounts as the game shows them ("1.5K"). Views built after this
// player was written are read the same way, so it plays them as soon as they exist.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace mergefort {
class GameSession;
}

namespace mergefort::sim {

using Words = std::initializer_list<std::string_view>;

// Whether the game can open the view: its class is registered and its template is in the data.
bool GameHasView(GameSession& session, std::string_view view);
// The view's object while it is open; none when it is closed or does not exist.
engine::GameObject* ViewIfOpen(GameSession& session, std::string_view view);

// The first active, enabled button under `root` whose name is `name`, depth first.
engine::Button* ButtonByName(engine::GameObject& root, std::string_view name);
// Every active, enabled button under `root` whose name holds one of `words`, any case, depth
// first.
std::vector<engine::Button*> ButtonsByWord(engine::GameObject& root, Words words);
engine::Button* ButtonByWord(engine::GameObject& root, Words words);  // the first of them
// The first active label under `root` whose name holds one of `words`.
engine::Label* LabelByWord(engine::GameObject& root, Words words);

// A click at the centre of the button, through the pointer pipeline.
void TapButton(GameSession& session, engine::Button& button);
// A tap on the widget at `path` if it is on the screen; false when it is not.
bool TapIfShown(GameSession& session, std::string_view path);

// "350" → 350, "1.5K" → 1500, "2M" → 2000000 (the game's K, M, B, T, Q, E); none for other text.
std::optional<double> ParseShownAmount(std::string_view text);

}  // namespace mergefort::sim
