/*
 * Registers the base UI components and the font asset kind, giving most components a function that
 * applies template JSON to a new instance. The readers touch only what the template names, so an
 * absent field keeps the component's own default. Graphic fields are read by one shared helper
 * that the image, raw image and text readers call first. Registration ends by adding the controls,
 * so one call covers both groups.
 */
#include "engine/ui/UIRegister.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIControlsRegister.h"

namespace Engine {

namespace {

using nlohmann::json;

// A member that is present but null still reaches fn, so callbacks have to deal with null
// themselves; ReadSprite does so in its first line.
template <class F> void IfPresent(const json& j, const char* member, F&& fn) {
    if (auto it = j.find(member); it != j.end()) fn(*it);
}

// Common to Image, RawImage and Text. The cast lets it accept any Graphic and apply "maskable"
// just to those that support it.
void ReadGraphic(Graphic& g, const json& j) {
    IfPresent(j, "color", [&](const json& v) { g.SetColor(TemplateFields::ToColor(v)); });
    bool b = false;
    if (TemplateFields::Read(j, "raycastTarget", b)) g.SetRaycastTarget(b);
    if (auto* m = dynamic_cast<MaskableGraphic*>(&g); m && TemplateFields::Read(j, "maskable", b))
        m->SetMaskable(b);
}

// "sprite": {"atlas": name, "name": sprite name} (bound late through the atlas manager) or a
// content key of a sprite of its own.
void ReadSprite(Image& img, const json& v, TemplateContext& ctx) {
    // An explicit null leaves the image's sprite as it is.
    if (v.is_null()) return;
    if (v.is_string()) {
        std::string key = v.get<std::string>();
        auto load = Assets::LoadAssetAsync<Sprite>(key);
        // A content key is loaded synchronously, so the sprite is set before the reader returns
        // and a missing key is reported while the template is still being read.
        Sprite* s = load.WaitForCompletion();
        if (!s) {
            // The handle never reaches the image on this path, so it is released here before the
            // failure is reported.
            load.Release();
            ctx.Fail("no sprite with the key '" + key + "'");
        }
        img.SetSprite(s);
        // The image takes over the load handle, so the load is not tied to the lifetime of this
        // local variable.
        img.HoldSpriteLoad(std::move(load));
        return;
    }
    // The order of the tests matters: indexing a const json object with a missing key is undefined
    // behaviour, so contains must come before each v[...].
    if (!v.is_object() || !v.contains("atlas") || !v.contains("name") || !v["atlas"].is_string() ||
        !v["name"].is_string())
        ctx.Fail("\"sprite\" is a content key or {\"atlas\": name, \"name\": sprite name}, got " + v.dump());
    // The callback may run after this function has returned and the image is gone. The Ref then
    // gives null, where a captured plain pointer would dangle.
    Ref<Image> target(&img);
    SpriteAtlasManager::RequestSprite(v["atlas"].get<std::string>(), v["name"].get<std::string>(),
                                      [target](Sprite* s) {
                                          // A null sprite is ignored, so a failed request does not
                                          // clear a sprite the image already has.
                                          if (Image* i = target.Get(); i && s) i->SetSprite(s);
                                      });
}

void ReadImage(Image& img, const json& j, TemplateContext& ctx) {
    ReadGraphic(img, j);
    IfPresent(j, "sprite", [&](const json& v) { ReadSprite(img, v, ctx); });
    // These lists carry names without values, so a name's position ties it to its enumerator. Keep
    // them in the order of the enum: "Tiled" is at index 2.
    static const char* const kTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
    static const char* const kMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    Image::Type type{};
    // "type" names the component, so the image kind is "imageType".
    if (TemplateFields::ReadEnum(j, "imageType", kTypes, type)) img.SetType(type);
    Image::FillMethod method{};
    if (TemplateFields::ReadEnum(j, "fillMethod", kMethods, method)) img.SetFillMethod(method);
    // The three locals are scratch space for several fields. Each setter runs only after a
    // successful Read, so neither these zeros nor a value left by an earlier field is applied.
    int i = 0;
    float f = 0;
    bool b = false;
    if (TemplateFields::Read(j, "fillOrigin", i)) img.SetFillOrigin(i);
    if (TemplateFields::Read(j, "fillAmount", f)) img.SetFillAmount(f);
    if (TemplateFields::Read(j, "fillClockwise", b)) img.SetFillClockwise(b);
    if (TemplateFields::Read(j, "preserveAspect", b)) img.SetPreserveAspect(b);
}

void ReadRawImage(RawImage& img, const json& j) {
    ReadGraphic(img, j);
    IfPresent(j, "uvRect", [&](const json& v) { img.SetUvRect(TemplateFields::ToRect(v)); });
}

// Nine anchors row by row from the top, each row from left to right; the order must match
// TextAnchor.
const char* const kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

void ReadText(Text& t, const json& j) {
    ReadGraphic(t, j);
    std::string s;
    int i = 0;
    float f = 0;
    bool b = false;
    if (TemplateFields::Read(j, "text", s)) t.SetText(s);
    // s may still hold the text read above, which is harmless because the font is set only when
    // its own field was read.
    if (TemplateFields::Read(j, "font", s)) t.SetFontName(s);
    if (TemplateFields::Read(j, "fontSize", i)) t.SetFontSize(i);
    if (TemplateFields::Read(j, "lineSpacing", f)) t.SetLineSpacing(f);
    if (TemplateFields::Read(j, "richText", b)) t.SetSupportRichText(b);
    static const char* const kStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    static const char* const kHorizontal[] = {"Wrap", "Overflow"};
    static const char* const kVertical[] = {"Truncate", "Overflow"};
    TextAnchor a{};
    if (TemplateFields::ReadEnum(j, "alignment", kAnchors, a)) t.SetAlignment(a);
    FontStyle st{};
    if (TemplateFields::ReadEnum(j, "fontStyle", kStyles, st)) t.SetFontStyle(st);
    HorizontalWrapMode h{};
    if (TemplateFields::ReadEnum(j, "horizontalOverflow", kHorizontal, h)) t.SetHorizontalOverflow(h);
    VerticalWrapMode v{};
    if (TemplateFields::ReadEnum(j, "verticalOverflow", kVertical, v)) t.SetVerticalOverflow(v);
}

void ReadShadow(Shadow& s, const json& j) {
    IfPresent(j, "effectColor", [&](const json& v) { s.SetEffectColor(TemplateFields::ToColor(v)); });
    IfPresent(j, "effectDistance", [&](const json& v) { s.SetEffectDistance(TemplateFields::ToVector2(v)); });
    bool b = false;
    if (TemplateFields::Read(j, "useGraphicAlpha", b)) s.SetUseGraphicAlpha(b);
}

void ReadCanvas(Canvas& c, const json& j, TemplateContext& ctx) {
    static const char* const kModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
    RenderMode mode{};
    if (TemplateFields::ReadEnum(j, "renderMode", kModes, mode)) c.SetRenderMode(mode);
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    if (TemplateFields::Read(j, "overrideSorting", b)) c.SetOverrideSorting(b);
    // Both fields choose the same setting, so with both present the later setter would silently
    // win; the template is refused instead.
    if (j.contains("sortingLayerID") && j.contains("sortingLayerName"))
        ctx.Fail("a canvas names its sorting layer by \"sortingLayerID\" or \"sortingLayerName\", not both");
    if (TemplateFields::Read(j, "sortingLayerID", i)) c.SetSortingLayerID(i);
    if (TemplateFields::Read(j, "sortingLayerName", s)) {
        // NameToID answers an unknown name with the default id, so that id counts as a match only
        // when the name really is the default layer's. A misspelt "Hudd" gets the default id,
        // differs from that layer's name and fails.
        if (SortingLayer::NameToID(s) == SortingLayer::kDefaultId &&
            s != SortingLayer::IDToName(SortingLayer::kDefaultId))
            ctx.Fail("unknown sorting layer \"" + s + "\"");
        c.SetSortingLayerName(s);
    }
    if (TemplateFields::Read(j, "sortingOrder", i)) c.SetSortingOrder(i);
    if (TemplateFields::Read(j, "planeDistance", f)) c.SetPlaneDistance(f);
    TemplateFields::Read(j, "referencePixelsPerUnit", c.referencePixelsPerUnit);
}

void ReadCanvasScaler(CanvasScaler& s, const json& j) {
    static const char* const kScale[] = {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"};
    static const char* const kMatch[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
    // The scaler's settings are public fields, so they are read in place and the results ignored.
    // This relies on the readers leaving the destination alone when the key is absent.
    TemplateFields::ReadEnum(j, "uiScaleMode", kScale, s.uiScaleMode);
    TemplateFields::ReadEnum(j, "screenMatchMode", kMatch, s.screenMatchMode);
    IfPresent(j, "referenceResolution",
              [&](const json& v) { s.referenceResolution = TemplateFields::ToVector2(v); });
    TemplateFields::Read(j, "matchWidthOrHeight", s.matchWidthOrHeight);
    TemplateFields::Read(j, "scaleFactor", s.scaleFactor);
    TemplateFields::Read(j, "referencePixelsPerUnit", s.referencePixelsPerUnit);
    TemplateFields::Read(j, "physicalUnitDpi", s.physicalUnitDpi);
    TemplateFields::Read(j, "fallbackScreenDpi", s.fallbackScreenDpi);
}

void ReadCanvasGroup(CanvasGroup& g, const json& j) {
    float f = 0;
    bool b = false;
    // Alpha is set only when given; otherwise a group without "alpha" would get the 0 from the
    // local and turn invisible.
    if (TemplateFields::Read(j, "alpha", f)) g.SetAlpha(f);
    if (TemplateFields::Read(j, "interactable", b)) g.SetInteractable(b);
    if (TemplateFields::Read(j, "blocksRaycasts", b)) g.SetBlocksRaycasts(b);
    if (TemplateFields::Read(j, "ignoreParentGroups", b)) g.SetIgnoreParentGroups(b);
}

} // namespace

void RegisterUIComponents() {
    AssetKinds::Register<Font>("Font", &Font::Load, "fonts");
    ComponentRegistry::Register<Canvas>("Canvas", &ReadCanvas);
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler", &ReadCanvasScaler);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", &ReadCanvasGroup);
    // Short enough for a lambda; like the event system's below, it reads one public field in
    // place.
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster", [](GraphicRaycaster& r, const json& j) {
        TemplateFields::Read(j, "ignoreReversedGraphics", r.ignoreReversedGraphics);
    });
    ComponentRegistry::Register<EventSystem>("EventSystem", [](EventSystem& e, const json& j) {
        TemplateFields::Read(j, "pixelDragThreshold", e.pixelDragThreshold);
    });
    ComponentRegistry::Register<Image>("Image", &ReadImage);
    ComponentRegistry::Register<RawImage>("RawImage", &ReadRawImage);
    ComponentRegistry::Register<Text>("Text", &ReadText);
    ComponentRegistry::Register<Shadow>("Shadow", &ReadShadow);
    // Outline uses the Shadow reader, so it takes the same fields, and a field added there works
    // for both.
    ComponentRegistry::Register<Outline>("Outline", &ReadShadow);
    // The controls, layouts and lists built on these.
    RegisterUIControls();
}

} // namespace Engine
