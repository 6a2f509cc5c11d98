#include "ui/ShopScreen.h"

#include "data/G.h"
#include "platform/frame/Engine.h"

void ShopScreen::BackToPlay() {
    platform::SceneManager::LoadScene(std::string(G::Scenes::PLAY_SCENE));
}
