/*
 * Shows toasts through a Toast looked up by path in the scene, keeping the result in one
 * ToastCache. Show runs Prepare on each call, so callers need no set-up; when the lookup fails,
 * the toast is dropped after the error line.
 */
#include "ui/toasts/ToastManager.h"

#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"
#include "ui/toasts/Toast.h"

using namespace platform;

namespace {
struct ToastCache {
    Ref<GameObject> canvas;
    Ref<Transform> theToast;
    Ref<Toast> curToast;
};
} // namespace

void ToastManager::Prepare() {
    ToastCache& cache = Application::Current().Get<ToastCache>();
    if (cache.canvas && cache.curToast) return;
    // Emptied before the search, so a failed one leaves no old reference for Show to use.
    cache = {};
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* node = canvas ? canvas->transform()->Find("Toast") : nullptr;
    Toast* toast = node ? node->gameObject()->GetComponent<Toast>() : nullptr;
    if (!toast) {
        Log::Error("ToastManager: the scene has no \"Canvas\" with a child \"Toast\" carrying a Toast");
        return;
    }
    cache = {canvas, node, toast};
}

void ToastManager::Show(std::string text, float duration) {
    Prepare();
    ToastCache& cache = Application::Current().Get<ToastCache>();
    if (!cache.curToast) return;
    cache.theToast->SetAsLastSibling();
    cache.curToast->ShowToast(std::move(text), duration);
}
