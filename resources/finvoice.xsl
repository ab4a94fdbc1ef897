<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<!-- A Finvoice 1.1 message as a Finnish invoice page. -->
<xsl:output method="html" encoding="ISO-8859-1"/>

<xsl:template name="pvm">
  <xsl:param name="arvo"/>
  <xsl:choose>
    <xsl:when test="string-length($arvo) = 8">
      <xsl:value-of select="number(substring($arvo, 7, 2))"/>.<xsl:value-of select="number(substring($arvo, 5, 2))"/>.<xsl:value-of select="substring($arvo, 1, 4)"/>
    </xsl:when>
    <xsl:otherwise><xsl:value-of select="$arvo"/></xsl:otherwise>
  </xsl:choose>
</xsl:template>

<xsl:template name="rivi">
  <xsl:param name="otsikko"/>
  <xsl:param name="arvo"/>
  <xsl:if test="string($arvo) != ''">
    <tr><th><xsl:value-of select="$otsikko"/></th><td><xsl:value-of select="$arvo"/></td></tr>
  </xsl:if>
</xsl:template>

<xsl:template match="/">
  <xsl:apply-templates select="Finvoice"/>
</xsl:template>

<xsl:template match="Finvoice">
  <html>
  <head>
    <title>Lasku <xsl:value-of select="InvoiceDetails/InvoiceNumber"/></title>
    <style type="text/css">
      body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; margin: 2em; }
      h1 { font-size: 16pt; margin: 0 0 0.5em 0; }
      table { border-collapse: collapse; }
      th { text-align: left; font-weight: normal; color: #444; padding: 1px 12px 1px 0; vertical-align: top; }
      td { padding: 1px 12px 1px 0; vertical-align: top; }
      .osapuolet td { width: 50%; padding-right: 3em; }
      .rivit { margin-top: 1.5em; width: 100%; }
      .rivit th { border-bottom: 1px solid #000; font-weight: bold; color: #000; }
      .rivit td.luku, .rivit th.luku, .summat td { text-align: right; }
      .summat { margin-top: 1em; margin-left: auto; }
      .summat tr.loppu td, .summat tr.loppu th { font-weight: bold; border-top: 1px solid #000; }
      .otsake { font-weight: bold; }
    </style>
  </head>
  <body>
    <h1>
      <xsl:choose>
        <xsl:when test="string(InvoiceDetails/InvoiceTypeText) != ''"><xsl:value-of select="InvoiceDetails/InvoiceTypeText"/></xsl:when>
        <xsl:otherwise>LASKU</xsl:otherwise>
      </xsl:choose>
    </h1>
    <table class="osapuolet">
      <tr>
        <td>
          <div class="otsake">Myyjä</div>
          <div><xsl:value-of select="SellerPartyDetails/SellerOrganisationName"/></div>
          <div><xsl:value-of select="SellerPartyDetails/SellerPostalAddressDetails/SellerStreetName"/></div>
          <div><xsl:value-of select="SellerPartyDetails/SellerPostalAddressDetails/SellerPostCodeIdentifier"/>
            <xsl:text> </xsl:text><xsl:value-of select="SellerPartyDetails/SellerPostalAddressDetails/SellerTownName"/></div>
          <div>Y-tunnus: <xsl:value-of select="SellerPartyDetails/SellerPartyIdentifier"/></div>
        </td>
        <td>
          <div class="otsake">Ostaja</div>
          <xsl:for-each select="BuyerPartyDetails/BuyerOrganisationName">
            <div><xsl:value-of select="."/></div>
          </xsl:for-each>
          <div><xsl:value-of select="BuyerPartyDetails/BuyerPostalAddressDetails/BuyerStreetName"/></div>
          <div><xsl:value-of select="BuyerPartyDetails/BuyerPostalAddressDetails/BuyerPostCodeIdentifier"/>
            <xsl:text> </xsl:text><xsl:value-of select="BuyerPartyDetails/BuyerPostalAddressDetails/BuyerTownName"/></div>
        </td>
      </tr>
    </table>
    <table style="margin-top: 1em">
      <xsl:call-template name="rivi">
        <xsl:with-param name="otsikko">Laskun numero</xsl:with-param>
        <xsl:with-param name="arvo" select="InvoiceDetails/InvoiceNumber"/>
      </xsl:call-template>
      <tr><th>Laskun päivämäärä</th><td><xsl:call-template name="pvm"><xsl:with-param name="arvo" select="InvoiceDetails/InvoiceDate"/></xsl:call-template></td></tr>
      <xsl:call-template name="rivi">
        <xsl:with-param name="otsikko">Ostajan tunnus</xsl:with-param>
        <xsl:with-param name="arvo" select="BuyerPartyDetails/BuyerPartyIdentifier"/>
      </xsl:call-template>
      <xsl:call-template name="rivi">
        <xsl:with-param name="otsikko">Viitteemme</xsl:with-param>
        <xsl:with-param name="arvo" select="InvoiceDetails/SellerReferenceIdentifier"/>
      </xsl:call-template>
      <xsl:call-template name="rivi">
        <xsl:with-param name="otsikko">Viitteenne</xsl:with-param>
        <xsl:with-param name="arvo" select="InvoiceDetails/BuyerReferenceIdentifier"/>
      </xsl:call-template>
      <xsl:call-template name="rivi">
        <xsl:with-param name="otsikko">Maksuehto</xsl:with-param>
        <xsl:with-param name="arvo" select="InvoiceDetails/PaymentTermsDetails/PaymentTermsFreeText"/>
      </xsl:call-template>
      <tr><th>Eräpäivä</th><td><xsl:call-template name="pvm"><xsl:with-param name="arvo" select="InvoiceDetails/PaymentTermsDetails/InvoiceDueDate"/></xsl:call-template></td></tr>
      <xsl:call-template name="rivi">
        <xsl:with-param name="otsikko">Viivästyskorko</xsl:with-param>
        <xsl:with-param name="arvo" select="InvoiceDetails/PaymentTermsDetails/PaymentOverDueFineDetails/PaymentOverDueFineFreeText"/>
      </xsl:call-template>
      <xsl:call-template name="rivi">
        <xsl:with-param name="otsikko">Viitenumero</xsl:with-param>
        <xsl:with-param name="arvo" select="EpiDetails/EpiPaymentInstructionDetails/EpiRemittanceInfoIdentifier"/>
      </xsl:call-template>
      <xsl:for-each select="SellerInformationDetails/SellerAccountDetails">
        <tr><th>Tilinumero</th><td><xsl:value-of select="SellerAccountID"/>
          <xsl:if test="string(SellerBic) != ''"> (<xsl:value-of select="SellerBic"/>)</xsl:if></td></tr>
      </xsl:for-each>
    </table>
    <table class="rivit">
      <tr>
        <th>Tuote</th><th>Nimike</th><th class="luku">Määrä</th><th>Yksikkö</th>
        <th class="luku">À-hinta</th><th class="luku">Alv %</th><th class="luku">Yhteensä</th>
      </tr>
      <xsl:for-each select="InvoiceRow">
        <tr>
          <td><xsl:value-of select="ArticleIdentifier"/></td>
          <td><xsl:value-of select="ArticleName"/>
            <xsl:for-each select="RowFreeText"><div><xsl:value-of select="."/></div></xsl:for-each></td>
          <td class="luku"><xsl:value-of select="DeliveredQuantity"/></td>
          <td><xsl:value-of select="DeliveredQuantity/@QuantityUnitCode"/></td>
          <td class="luku"><xsl:value-of select="UnitPriceAmount"/></td>
          <td class="luku"><xsl:value-of select="RowVatRatePercent"/></td>
          <td class="luku"><xsl:value-of select="RowAmount"/></td>
        </tr>
      </xsl:for-each>
    </table>
    <table class="summat">
      <tr><th>Veroton yhteensä</th><td><xsl:value-of select="InvoiceDetails/InvoiceTotalVatExcludedAmount"/></td></tr>
      <tr><th>Arvonlisävero</th><td><xsl:value-of select="InvoiceDetails/InvoiceTotalVatAmount"/></td></tr>
      <tr class="loppu"><th>Yhteensä</th><td><xsl:value-of select="InvoiceDetails/InvoiceTotalVatIncludedAmount"/>
        <xsl:text> </xsl:text><xsl:value-of select="InvoiceDetails/InvoiceTotalVatIncludedAmount/@AmountCurrencyIdentifier"/></td></tr>
    </table>
    <xsl:for-each select="InvoiceDetails/InvoiceFreeText">
      <p><xsl:value-of select="."/></p>
    </xsl:for-each>
  </body>
  </html>
</xsl:template>

</xsl:stylesheet>
