#pragma once
// Taking the plan's place and size on the plan page: its scale and what "OK" writes.
#include <QString>
#include <cstdint>
#include <optional>

// JPEG quality of the plan resampled to its size in the applet.
inline constexpr int kPlanQuality = 85;

struct PlanTaken {
    std::int32_t scale = 0;   // percent of the picture's width, Round (half to even)
    std::int32_t plan_h = 0;  // the height, following the width's scale when the two differ
    QString largeur;          // "largeur =" + width
    QString hauteur;          // "hauteur =" + height
};

// The plan placed at plan_w x plan_h, for a picture of image_w x image_h pixels. Nothing
// while no picture is known (a size of 0 or less), so that no scale is computed from it.
std::optional<PlanTaken> take_plan(std::int32_t plan_w, std::int32_t plan_h, std::int32_t image_w,
                                   std::int32_t image_h);

// Whether "OK" resamples the plan (automatic sizing ticked and a scale other than 100)
// or copies the chosen picture as it is.
inline bool plan_is_resampled(bool auto_size, std::int32_t scale) { return auto_size && scale != 100; }
