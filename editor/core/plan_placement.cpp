/*
 * Turns the size given to the plan into a percentage of its picture and the size texts. The width
 * decides the scale, and the height gives way when it disagrees.
 */
#include "editor/core/plan_placement.h"

#include "platform/core/numbers.h"

std::optional<PlanTaken> take_plan(std::int32_t plan_w, std::int32_t plan_h, std::int32_t image_w,
                                   std::int32_t image_h) {
    if (image_w <= 0 || image_h <= 0) return std::nullopt;
    PlanTaken t;
    // Exact fractions: a real quotient could land a tie on the wrong side.
    t.scale = static_cast<std::int32_t>(div_round_half_even(std::int64_t{plan_w} * 100, image_w));
    const auto height_scale = div_round_half_even(std::int64_t{plan_h} * 100, image_h);
    t.plan_h = plan_h;
    // A 1000 by 400 picture placed at 300 by 150 scales to 30 and 38 percent, so the height
    // becomes 400 * 30 / 100 = 120.
    if (height_scale != t.scale)
        t.plan_h = static_cast<std::int32_t>(div_round_half_even(std::int64_t{image_h} * t.scale, 100));
    t.largeur = QStringLiteral("largeur =") + int_to_str(plan_w);
    t.hauteur = QStringLiteral("hauteur =") + int_to_str(t.plan_h);
    return t;
}
