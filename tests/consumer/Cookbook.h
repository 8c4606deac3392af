// What the guide's cookbook recipes are written against: the framework's headers and the
// README's game form with a sound player added. The recipes (docs/guide.md, "Cookbook") are
// compiled after this header; CookbookMain.cpp runs them without a display.
#pragma once

#include <flipbook/bitmaps/DIB.h>
#include <flipbook/bitmaps/HeadlessRun.h>
#include <flipbook/bitmaps/PictureFiles.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Folders.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sound/SoundPlayer.h>
#include <flipbook/sprites/DXSprite.h>
#include <flipbook/support/DXClass.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

class TGameForm : public Vcl::TForm {
public:
    using Vcl::TForm::TForm;
    const char* ClassName() const override { return "TGameForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    DXDraws::TDXDraw* Screen = nullptr;
    DXClass::TDXTimer* Timer = nullptr;
    DXDraws::TDXImageList* Images = nullptr;
    DXSprite::TDXSpriteEngine* Sprites = nullptr;
    Sound::TSoundPlayer* Sound = nullptr;

    // What a frame and a key do: a recipe's own, or the README's frame.
    std::function<void(TGameForm*)> OnFrame;
    std::function<void(TGameForm*, uint16_t)> OnKey;

    void Frame(Vcl::TObject*, int32_t) {
        if (OnFrame) {
            OnFrame(this);
            return;
        }
        Sprites->Move(1);
        DXDraws::TDirectDrawSurface::Fill(Screen->Surface(), 0);
        Sprites->Draw();
        Screen->Flip();
    }
    void FormKeyDown(Vcl::TObject*, uint16_t& Key, Vcl::TShiftState) {
        if (OnKey) OnKey(this, Key);
    }
};
