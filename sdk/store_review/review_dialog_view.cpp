#include "sdk/store_review/review_dialog_view.h"

#include "engine/platform/application.h"
// GCC 12 reports a false out-of-bounds copy in the field codecs' type names when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/store_review/stand_in.h"

namespace sdk {

void ReviewDialogView::Reflect(engine::TypeBuilder<ReviewDialogView>& type) {
    type.Field("appName", &ReviewDialogView::appName)
        .Field("stars", &ReviewDialogView::stars)
        .Field("notNowButton", &ReviewDialogView::notNowButton);
}

void ReviewDialogView::Awake() {
    // A reference that resolves to nothing is skipped, here and below, so the rest of the dialog
    // still works.
    if (engine::ui::Text* label = appName.Get()) {
        label->SetText(engine::Application::ProductName());
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        if (engine::ui::Button* star = stars[i].Get()) {
            // Captured by value, because this local is gone long before a click.
            const int rating = static_cast<int>(i) + 1;
            star->OnClick().AddListener(*this, [rating] { StoreReviewStandIn::Rate(rating); });
        }
    }
    if (engine::ui::Button* button = notNowButton.Get()) {
        button->OnClick().AddListener(*this, [] { StoreReviewStandIn::NotNow(); });
    }
}

void RegisterStoreReviewTypes() {
    engine::RegisterType<ReviewDialogView>();
}

}  // namespace sdk
