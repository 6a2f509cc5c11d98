// The result screen that ends every level: on victory the reward, a pointer swinging over a x2..x5
// scale and two buttons (multiply through a rewarded advertisement, or take the plain reward); on
// defeat a reduced reward and a retry. The coins fly to the balance once, then the play scene is
// loaded again for the next level or the same one. Lives for one play scene.
#pragma once

#include "kit/ResultDisplay.h"
#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/util/Math.h"
#include "platform/widgets/Text.h"

class ResultUI : public platform::Component, public ResultDisplay {
public:
    platform::Ref<platform::GameObject> successPanel;
    platform::Ref<platform::GameObject> failPanel;
    platform::Ref<platform::GameObject> resultMask;
    platform::Ref<platform::Transform> sAdnextBtn;
    platform::Ref<platform::Transform> sNoThanksBtn;
    platform::Ref<platform::Transform> sRotateTriangle;
    platform::Ref<platform::Text> sPlayerCountText, sEnermyCountText, fPlayerCountText, fEnermyCountText;
    platform::Ref<platform::Text> adBtnText;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Text> failRewardtext;
    int rewardCount = 0;
    int multReward = 0;
    bool isRotateStop = false;
    bool isBtnOnClick = false;
    int currentPickCoins = 0;

    void Start() override;

    void AddCoins(int count) override;
    void ShowResult(bool isSuccess, int playerCount, int enermyCount) override;
    void Success(int playerCount, int enermyCount);
    void Fail(int playerCount, int enermyCount);
    void AdMultiplyBtnOnClick();
    void Next();
    void Retry();
    void NextLevel();
    void Reload();
    void Next_();
    void Reload_();
    void Multiply();
    // The factor under the pointer: 5 at the centre down to 2 at the ends of the swing.
    int Multiple() const;
    static int MultipleAt(float zDegrees);
    // min(L, nearest integer to A·x² + B·x + C), in 32-bit floats, ties to even.
    static int Reward(int level);

private:
    void MoveRotate(platform::Vector3 angle1, platform::Vector3 angle2);
    platform::Routine MultiplierReadout();
    platform::Routine FinishMultiply();
    // Pays once (the first button acted on), then schedules the scene load.
    void PayOut();
};
