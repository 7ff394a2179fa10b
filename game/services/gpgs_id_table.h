#pragma once
// The game's game-services identifiers: X(constant, identifier) for every leaderboard and
// achievement. The identifiers belong to the services configuration of a build; these defaults
// are the constant names themselves, which the local services backend shows as titles. A build
// for a real services account passes -DQM_GPGS_ID_TABLE="<header>", a header that defines
// QM_GPGS_IDS(X) with the same constants and its own identifiers.

#define QM_GPGS_DEFAULT_IDS(X)                                                                \
  X(leaderboard_level_1, "leaderboard_level_1")                                               \
  X(leaderboard_level_2, "leaderboard_level_2")                                               \
  X(leaderboard_level_3, "leaderboard_level_3")                                               \
  X(leaderboard_level_4, "leaderboard_level_4")                                               \
  X(leaderboard_level_5, "leaderboard_level_5")                                               \
  X(leaderboard_level_6, "leaderboard_level_6")                                               \
  X(leaderboard_level_7, "leaderboard_level_7")                                               \
  X(leaderboard_level_8, "leaderboard_level_8")                                               \
  X(leaderboard_level_9, "leaderboard_level_9")                                               \
  X(leaderboard_level_10, "leaderboard_level_10")                                             \
  X(leaderboard_level_11, "leaderboard_level_11")                                             \
  X(leaderboard_level_12, "leaderboard_level_12")                                             \
  X(leaderboard_level_13, "leaderboard_level_13")                                             \
  X(leaderboard_level_14, "leaderboard_level_14")                                             \
  X(leaderboard_level_15, "leaderboard_level_15")                                             \
  X(leaderboard_level_16, "leaderboard_level_16")                                             \
  X(leaderboard_level_17, "leaderboard_level_17")                                             \
  X(leaderboard_level_18, "leaderboard_level_18")                                             \
  X(leaderboard_level_19, "leaderboard_level_19")                                             \
  X(leaderboard_level_20, "leaderboard_level_20")                                             \
  X(leaderboard_level_21, "leaderboard_level_21")                                             \
  X(leaderboard_level_22, "leaderboard_level_22")                                             \
  X(leaderboard_level_23, "leaderboard_level_23")                                             \
  X(leaderboard_level_24, "leaderboard_level_24")                                             \
  X(leaderboard_level_25, "leaderboard_level_25")                                             \
  X(leaderboard_level_26, "leaderboard_level_26")                                             \
  X(leaderboard_level_27, "leaderboard_level_27")                                             \
  X(leaderboard_level_28, "leaderboard_level_28")                                             \
  X(leaderboard_level_29, "leaderboard_level_29")                                             \
  X(leaderboard_level_30, "leaderboard_level_30")                                             \
  X(leaderboard_level_31, "leaderboard_level_31")                                             \
  X(leaderboard_level_32, "leaderboard_level_32")                                             \
  X(leaderboard_bonus_level_1, "leaderboard_bonus_level_1")                                   \
  X(leaderboard_bonus_level_2, "leaderboard_bonus_level_2")                                   \
  X(leaderboard_bonus_level_3, "leaderboard_bonus_level_3")                                   \
  X(leaderboard_bonus_level_4, "leaderboard_bonus_level_4")                                   \
  X(leaderboard_bonus_level_5, "leaderboard_bonus_level_5")                                   \
  X(leaderboard_bonus_level_6, "leaderboard_bonus_level_6")                                   \
  X(leaderboard_bonus_level_7, "leaderboard_bonus_level_7")                                   \
  X(leaderboard_bonus_level_8, "leaderboard_bonus_level_8")                                   \
  X(achievement_the_king_of_quillmere, "achievement_the_king_of_quillmere")                   \
  X(achievement_earth, "achievement_earth")                                                   \
  X(achievement_discoball, "achievement_discoball")                                           \
  X(achievement_christmas, "achievement_christmas")                                           \
  X(achievement_sviborg, "achievement_sviborg")                                               \
  X(achievement_fire, "achievement_fire")                                                     \
  X(achievement_watermelon, "achievement_watermelon")                                         \
  X(achievement_eye, "achievement_eye")                                                       \
  X(achievement_smile, "achievement_smile")                                                   \
  X(achievement_golden_winter, "achievement_golden_winter")                                   \
  X(achievement_golden_canyon, "achievement_golden_canyon")                                   \
  X(achievement_golden_forest, "achievement_golden_forest")                                   \
  X(achievement_golden_city, "achievement_golden_city")                                       \
  X(achievement_welcome_to_the_fog_city, "achievement_welcome_to_the_fog_city")               \
  X(achievement_football, "achievement_football")                                             \
  X(achievement_a_bit_higher, "achievement_a_bit_higher")                                     \
  X(achievement_bowling, "achievement_bowling")                                               \
  X(achievement_outer_space, "achievement_outer_space")                                       \
  X(achievement_basketball, "achievement_basketball")                                         \
  X(achievement_are_you_afraid_of_the_dark, "achievement_are_you_afraid_of_the_dark")         \
  X(achievement_billiard, "achievement_billiard")                                             \
  X(achievement_its_wet_here, "achievement_its_wet_here")                                     \
  X(achievement_tennis, "achievement_tennis")                                                 \
  X(achievement_black_and_white, "achievement_black_and_white")                               \
  X(achievement_golf, "achievement_golf")                                                     \
  X(achievement_hungry, "achievement_hungry")                                                 \
  X(achievement_volleyball, "achievement_volleyball")                                         \
  X(achievement_dont_get_your_feet_wet, "achievement_dont_get_your_feet_wet")                 \
  X(achievement_baseball, "achievement_baseball")                                             \
  X(achievement_dont_play_with_fire, "achievement_dont_play_with_fire")                       \
  X(achievement_hell_on_earth, "achievement_hell_on_earth")                                   \
  X(achievement_the_headless_horseman, "achievement_the_headless_horseman")                   \
  X(achievement_watch_your_step, "achievement_watch_your_step")                               \
  X(achievement_miner_dabble, "achievement_miner_dabble")                                     \
  X(achievement_fog_city_football_championship, "achievement_fog_city_football_championship") \
  X(achievement_space_golf, "achievement_space_golf")                                         \
  X(achievement_swamp_volley, "achievement_swamp_volley")                                     \
  X(achievement_noir_soccer_league, "achievement_noir_soccer_league")                         \
  X(achievement_room_bowling, "achievement_room_bowling")                                     \
  X(achievement_aqua_basketball, "achievement_aqua_basketball")
