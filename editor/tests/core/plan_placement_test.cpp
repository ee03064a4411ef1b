/*
 * Checks how a plan drawn at some size is fitted to its picture. The width sets a whole
 * percentage, and the height is then recomputed from it unless its own percentage already agrees.
 * Without usable picture dimensions there is no result.
 */
#include "editor/core/plan_placement.h"

#include <gtest/gtest.h>

TEST(PlanPlacement, ScaleFollowsTheWidthAndTheHeightKeepsThePicturesAspect) {
    const struct {
        int plan_w, plan_h, image_w, image_h;
        int scale, height;
        const char *largeur, *hauteur;
    } cases[] = {
        {200, 200, 400, 300, 50, 150, "largeur =200", "hauteur =150"},   // height scale 67 gives way
        {400, 300, 400, 300, 100, 300, "largeur =400", "hauteur =300"},  // unscaled
        {200, 151, 400, 300, 50, 151, "largeur =200", "hauteur =151"},   // both round to 50: kept
        {1, 1, 200, 200, 0, 1, "largeur =1", "hauteur =1"},              // 0.5 rounds to even 0
        {3, 3, 200, 200, 2, 3, "largeur =3", "hauteur =3"},              // 1.5 rounds to even 2
        {250, 100, 200, 300, 125, 375, "largeur =250", "hauteur =375"},  // enlarged
    };
    // 200 / 400 gives 50 %, so a height of 200 becomes 300 x 50 % = 150. A height of 151 also
    // rounds to 50 % and is kept as drawn.
    for (const auto& c : cases) {
        const auto t = take_plan(c.plan_w, c.plan_h, c.image_w, c.image_h);
        ASSERT_TRUE(t) << c.plan_w;
        EXPECT_EQ(t->scale, c.scale) << c.plan_w << "x" << c.plan_h;
        EXPECT_EQ(t->plan_h, c.height) << c.plan_w << "x" << c.plan_h;
        EXPECT_EQ(t->largeur, QString::fromUtf8(c.largeur));
        EXPECT_EQ(t->hauteur, QString::fromUtf8(c.hauteur));
    }
}

// A zero or negative dimension would make the percentage meaningless, so one of them is enough to
// refuse.
TEST(PlanPlacement, NoScaleWithoutAPicture) {
    EXPECT_FALSE(take_plan(200, 200, 0, 0));
    EXPECT_FALSE(take_plan(200, 200, 400, 0));
    EXPECT_FALSE(take_plan(200, 200, -1, 300));
}

TEST(PlanPlacement, OnlyAScaledPlanWithAutomaticSizingIsResampled) {
    EXPECT_TRUE(plan_is_resampled(true, 50));
    EXPECT_FALSE(plan_is_resampled(true, 100));
    EXPECT_FALSE(plan_is_resampled(false, 50));
}
