/*
 * Shows floating texts in the world and recycles them through a spawner. Spawn takes a free text
 * or copies the template, styles and places it, lists it in _inUse and calls Play, which hands the
 * animation to the config. When the config reports completion, the callback leads to Return, which
 * deactivates the text and moves it from _inUse to _pool. While a text is active, LateUpdate can
 * keep it turned to the main camera as its current config asks.
 */
#include "Sources/Utils/Vfx/TextMeshVfx.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Rotation.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Utils/Vfx/TextMeshVfxConfig.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ostrel {

void TextMeshVfx::DescribeFields(engine::FieldTable<TextMeshVfx>& fields) {
    fields.Add("textMesh", &TextMeshVfx::textMesh, "The text that is shown and animated");
}

void TextMeshVfx::Inject(engine::InjectContext& context) {
    if (auto* tweens = context.TryResolve<engine::tween::TweenManager>())
        _tweens = tweens;
}

// The camera is looked up once and kept; the search runs again only when the reference is empty,
// so a camera that appears after Awake is still picked up by Play or BillboardAlign.
void TextMeshVfx::FindTransforms() {
    if (_camTransform)
        return;
    if (engine::Camera* camera = engine::Camera::main(runtime()))
        _camTransform = engine::Ref<engine::GameObject>(camera->gameObject());
}

// The config is kept by pointer and read again in LateUpdate, so it must outlive the text's use of
// it. The animation starts last, because a config may complete inside its Play and the callback
// may deactivate the text, which a later SetActive(true) would undo.
void TextMeshVfx::Play(TextMeshVfxConfig& config, std::function<void()> onComplete) {
    FindTransforms();
    if (config.billboardMode == TextMeshVfxConfig::BillboardMode::AlignOnStart)
        BillboardAlign();
    _currentConfig = &config;
    gameObject().SetActive(true);
    config.Play(*this, std::move(onComplete));
}

void TextMeshVfx::LateUpdate() {
    if (_currentConfig != nullptr &&
        _currentConfig->billboardMode == TextMeshVfxConfig::BillboardMode::AlignOnUpdate)
        BillboardAlign();
}

void TextMeshVfx::BillboardAlign() {
    FindTransforms();
    const engine::GameObject* camera = _camTransform.Get();
    if (camera == nullptr)
        return;
    // Points from the camera to the text, so the text looks the same way as the viewer: with the
    // camera at (0,0,0) and the text at (0,0,5), forward is (0,0,5).
    const glm::vec3 forward = transform().position() - camera->transform().position();
    // A text exactly at the camera's position gives a zero vector, which has no direction to look
    // along; it keeps its rotation.
    if (glm::dot(forward, forward) <= 0.0f)
        return;
    transform().SetRotation(engine::rotation::LookRotation(forward));
}

void TextMeshVfx::SetText(std::string text) {
    if (engine::WorldTextLabel* label = textMesh.Get())
        label->SetText(std::move(text));
}

void TextMeshVfxSpawner::DescribeFields(engine::FieldTable<TextMeshVfxSpawner>& fields) {
    fields.Add("template", &TextMeshVfxSpawner::templateVfx, "The text object copied for new effects");
}

void TextMeshVfxSpawner::Inject(engine::InjectContext& context) {
    if (auto* tweens = context.TryResolve<engine::tween::TweenManager>())
        _tweens = tweens;
}

TextMeshVfx* TextMeshVfxSpawner::Spawn(const std::string& text, TextMeshVfxConfig& config,
                                       const glm::vec3& position, const glm::quat& rotation,
                                       engine::WorldTextLabel* customReference) {
    TextMeshVfx* vfx = TakeFree();
    if (vfx == nullptr) {
        const TextMeshVfx* original = templateVfx.Get();
        if (original == nullptr) {
            runtime().log().Error(kLogSource, "'{}' has no template text; nothing spawns",
                                  gameObject().name());
            return nullptr;
        }
        engine::GameObject& copy = runtime().Instantiate(original->gameObject(), &transform());
        vfx = copy.GetComponent<TextMeshVfx>();
    }
    // A text that already has a tween manager keeps it; the spawner's own is only a fallback and
    // may itself be null.
    if (vfx->tweens() == nullptr)
        vfx->SetTweens(_tweens);
    // Active before it is placed: waking its rectangle must not move it afterwards.
    vfx->gameObject().SetActive(true);
    // A reference passed by the caller wins over the one in the config; with neither, the text
    // keeps the style it has, which for a reused text is that of its last use.
    engine::WorldTextLabel* reference = customReference != nullptr ? customReference : config.reference.Get();
    if (engine::WorldTextLabel* label = vfx->textMesh.Get(); label != nullptr && reference != nullptr)
        CopyTextStyleFromTo(*label, *reference);
    // Comes after the style copy, which also sets the anchored position of the rectangle and would
    // otherwise overwrite this placement.
    vfx->transform().SetPositionAndRotation(position, rotation);
    vfx->SetText(text);
    // Listed before Play because the effect can complete inside that call, as it does without a
    // tween manager. Return then has to find the text in _inUse, and the pointer handed to the
    // caller is already back in the pool.
    _inUse.emplace_back(*vfx);
    // The spawner may go first: the completion reaches it only while it lives.
    vfx->Play(config, [alive = std::weak_ptr<bool>(_alive), spawner = this, handle = vfx->handle()] {
        if (!alive.expired())
            spawner->Return(handle);
    });
    return vfx;
}

TextMeshVfx* TextMeshVfxSpawner::TakeFree() {
    // A text destroyed behind the pool's back is skipped.
    std::erase_if(_pool, [](const engine::Ref<TextMeshVfx>& free) { return free.Get() == nullptr; });
    if (_pool.empty())
        return nullptr;
    TextMeshVfx* vfx = _pool.front().Get();
    _pool.erase(_pool.begin());
    return vfx;
}

// Looks the text up by handle and ignores one that is not in use, so a second completion cannot
// put the same text in the pool twice.
void TextMeshVfxSpawner::Return(engine::ObjectHandle handle) {
    const auto found =
        std::find_if(_inUse.begin(), _inUse.end(),
                     [handle](const engine::Ref<TextMeshVfx>& used) { return used.handle() == handle; });
    if (found == _inUse.end())
        return;
    // Copied out first, since erasing the entry invalidates the iterator. If the text was
    // destroyed meanwhile, it leaves _inUse and is not pooled.
    engine::Ref<TextMeshVfx> vfx = *found;
    _inUse.erase(found);
    if (TextMeshVfx* text = vfx.Get()) {
        text->gameObject().SetActive(false);
        _pool.push_back(vfx);
    }
}

// Our 3D text keeps its look in one style record; the rectangle carries its
// placement and wrap width.
void TextMeshVfxSpawner::CopyTextStyleFromTo(engine::WorldTextLabel& to, const engine::WorldTextLabel& from) {
    to.SetStyle(from.style());
    auto* toRect = to.gameObject().GetComponent<engine::RectTransform>();
    const auto* fromRect = from.gameObject().GetComponent<engine::RectTransform>();
    // Without a rectangle on both sides only the style is copied; placement and scale stay as they
    // are.
    if (toRect == nullptr || fromRect == nullptr)
        return;
    toRect->SetAnchors(fromRect->anchorMin(), fromRect->anchorMax());
    toRect->SetPivot(fromRect->pivot());
    toRect->SetSizeDelta(fromRect->sizeDelta());
    toRect->SetAnchoredPosition3D(fromRect->anchoredPosition3D());
    to.transform().SetLocalScale(from.transform().localScale());
}

// With 2 free and 3 in use the name ends in "(Pool: 2, In Use 3, Total 5)". A destroyed text still
// counts as free until the next TakeFree removes it.
void TextMeshVfxSpawner::UpdateSpawnerName() {
    gameObject().SetName("TextMeshVfxSpawner (Pool: " + std::to_string(_pool.size()) + ", In Use " +
                         std::to_string(_inUse.size()) + ", Total " +
                         std::to_string(_pool.size() + _inUse.size()) + ")");
}

// Points a cloned text at the label the clone map gives for the original's, so that Spawn does not
// write into the template's label.
void TextMeshVfx::RemapReferences(const engine::CloneMap& map) {
    textMesh = map.Remap(textMesh);
}

} // namespace Ostrel
