#include "platform/rtas/CCustomView.h"

CPlugInView::CPlugInView() = default;

CPlugInView::~CPlugInView() = default;

void CPlugInView::draw(const RtasRect*) {}

CCustomView::CCustomView() = default;

CCustomView::~CCustomView() = default;
