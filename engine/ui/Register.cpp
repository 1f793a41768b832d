/*
 * Reads the component fields that need a lookup or a check of their own, and registers the UI
 * types by name. Each reader fetches its own key with at, which throws if the key is absent, so it
 * is to be called only when the template has that key. Bad values are reported through the
 * context's Fail.
 */
#include "engine/ui/Register.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetLoad.h"
#include "engine/assets/Material.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/ComponentFields.h"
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
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UIControlsRegister.h"

namespace Engine {

using nlohmann::json;

void Image::ReadSpriteField(Image& img, const json& fields, TemplateContext& ctx) {
    const json& v = fields.at("sprite");
    if (v.is_null()) return;
    if (v.is_string()) {
        AssetLoad<Sprite> load = LoadForTemplate<Sprite>(ctx, v.get_ref<const std::string&>());
        // Get comes before the move that hands the load to the image, which keeps it alongside the
        // sprite.
        img.SetSprite(load.Get());
        img.spriteLoad_ = std::move(load);
        return;
    }
    // contains is asked before operator[], which must not be given a missing key on a const json.
    // The request below reads both strings unchecked, so it counts on Fail not returning.
    if (!v.is_object() || !v.contains("atlas") || !v.contains("name") || !v["atlas"].is_string() ||
        !v["name"].is_string())
        ctx.Fail("\"sprite\" is a content key or {\"atlas\": name, \"name\": sprite name}, got " + v.dump());
    // The callback holds a Ref, so if it runs after the image is gone it does nothing. A null
    // sprite leaves the current one in place.
    Ref<Image> target(&img);
    SpriteAtlasManager::RequestSprite(v["atlas"].get<std::string>(), v["name"].get<std::string>(),
                                      [target](Sprite* s) {
                                          if (Image* i = target.Get(); i && s) i->SetSprite(s);
                                      });
}

void Graphic::ReadMaterialField(Graphic& g, const json& fields, TemplateContext& ctx) {
    const json& v = fields.at("material");
    // Null leaves the graphic's material as it was.
    if (v.is_null()) return;
    if (!v.is_string()) ctx.Fail("\"material\" must be the content key of a material, got " + v.dump());
    AssetLoad<Material> load = LoadForTemplate<Material>(ctx, v.get_ref<const std::string&>());
    g.SetMaterial(load.Get());
    g.materialLoad_ = std::move(load);
}

void Canvas::ReadSortingLayerName(Canvas& c, const json& fields, TemplateContext& ctx) {
    if (fields.contains("sortingLayerID"))
        ctx.Fail("a canvas names its sorting layer by \"sortingLayerID\" or \"sortingLayerName\", not both");
    const json& v = fields.at("sortingLayerName");
    if (!v.is_string()) ctx.Fail("\"sortingLayerName\" must be a string, got " + v.dump());
    const std::string& s = v.get_ref<const std::string&>();
    // NameToID answers an unknown name with the default layer's ID, so that ID is accepted only
    // when the name given is the default layer's own.
    if (SortingLayer::NameToID(s) == SortingLayer::kDefaultId &&
        s != SortingLayer::IDToName(SortingLayer::kDefaultId))
        ctx.Fail("unknown sorting layer \"" + s + "\"");
    c.SetSortingLayerName(s);
}

void RegisterUI() {
    AssetKinds::Register<Font>("Font", &Font::Load, "fonts");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Shadow>("Shadow");
    ComponentRegistry::Register<Outline>("Outline");
    ComponentRegistry::Register<TweenAnimation>("TweenAnimation");
    // The controls, layouts and lists built on these.
    RegisterUIControls();
}

} // namespace Engine
