#pragma once

// Heap allocations made so far by the program (operator new in all its forms).
long HeapAllocations();
