// A round ends once: a second win (a second skip, or a skip during the end sequence) neither
// advances the stored progress again nor counts another win.
#include "game/level/RoundTestScene.h"

namespace hl::test {
namespace {

class WonGuardTest : public RoundTestScene {};

TEST_F(WonGuardTest, SecondWinDuringTheEndSequenceChangesNothing) {
    EnterGameScene(-1);
    _gameManager->SetGameState(GameState::Running);
    _gameManager->GameWon();
    _gameManager->GameWon();
    Frames(3);
    _gameManager->GameWon();
    EXPECT_EQ(StoredProgress(GameMode::Combo), 2);
    EXPECT_EQ(_gameManager->ConsecutiveWins(), 1);
}

TEST_F(WonGuardTest, WinAfterALossChangesNothing) {
    EnterGameScene(-1);
    _gameManager->SetGameState(GameState::Running);
    _gameManager->GameLost();
    _gameManager->GameWon();
    EXPECT_FALSE(HasProgress(GameMode::Combo));
    EXPECT_EQ(_gameManager->ConsecutiveWins(), 0);
}

}  // namespace
}  // namespace hl::test
