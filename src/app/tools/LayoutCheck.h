// Checks every map record's layout against the record: the layout exists, its doors and enemy
// crowds match the record's lists, it has a finish, and its ground turns keep their volumes where
// the characters look for them. One error line per problem.
#pragma once

void CheckLayouts();
