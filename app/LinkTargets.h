#pragma once
// The addresses the About page and the bottom bar show and open.
inline constexpr const char* WebsiteURL = "http://www.ombrelis.com/";
inline constexpr const char* ProductPageURL = "http://www.ombrelis.com/products/ombrelis.htm";
inline constexpr const char* FaqURL = "http://www.ombrelis.com/faq/index.php?catid=23";
inline constexpr const char* SupportURL = "http://www.ombrelis.com/support.php?prod=Ombrelis";
inline constexpr const char* SupportMailAddress = "support@ombrelis.com";
