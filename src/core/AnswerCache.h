#pragma once

// Copies da of CurrentSet's current row into AnswerKeyList at the row's 1-based position. A Null
// answer is cached as the empty text.
void CacheAnswerKey();

// Re-dimensions both answer lists to the set's row count and caches every row's answer, leaving the
// set on its first row. Returns the row count.
int cacheAllAnswerKeys();
